#pragma once
// The navigation mesh of each campaign level and multiplayer map, baked next to its template
// (Levels/Level_<n>.nav, Levels/Level_io_<map>.nav):
// the level is loaded as a match loads it, so the mesh is made from exactly the colliders the game
// sees, and the engine's navigation system writes the tiles with the fingerprint of what it was
// built from.
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// The content path a level's NavMeshSurface names ("Levels/Level_7.nav").
std::string bakedMeshPath(const std::string& levelName);

// Bakes (or, with check, only verifies) the meshes of these levels (names "Level_<n>" for campaign
// levels, "Level_io_<map>" for multiplayer maps).
// Returns how many are missing or stale (check) or failed to bake.
int bakeNavMeshes(const std::filesystem::path& content, const std::vector<std::string>& levels, bool check);

}  // namespace levelgen
