#pragma once
// The colour of a room player, for whoever marks a monster: the room (RoomManager, above the
// monsters) defines it.
#include <optional>

#include <glm/glm.hpp>

// The current scene's room colour for `userId` (RoomManager::GetColor); none where the scene has no
// room: asking for the room would make an empty one.
std::optional<glm::vec4> RoomColor(int userId);
