#pragma once
// levelgen's pick-ups: the support item slots and items of every level, and the bonus meat of the
// missions that scatter it (bonus levels). Read from the "items" block of the table's defaults; a
// row may override any key with its own "items" block.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

using Json = nlohmann::ordered_json;

// Adds to a built level (root with its EnemySpawn and RivalPosition groups) the LevelItemSupport
// component, an ItemSlots group and an Items group, on open ground away from the start and the
// rival start points. The result is a pure function of its inputs. Throws std::runtime_error for a
// bad block or a missing item template.
void addItems(Json& level, const Json& defaults, const Json& rowItems, const std::string& mission,
              uint64_t seed, const std::filesystem::path& contentDir);

}  // namespace levelgen
