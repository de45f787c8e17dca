#pragma once
// The city's counter-attack in the generated levels, from the "hazards" section of the progression
// table: atom bombs in flee-bomb levels, drills and robots in human-revenge levels, aircraft on
// loops in the levels the table names. Adds the spawners to a level's root and the objects they use
// (drill layouts, aircraft loops, robot circuit and robots) as children.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Random;
}

namespace levelgen {

// The street grid of a level, as the city builder lays it out around the origin.
struct CityShape {
    int gridX = 3, gridZ = 3;
    double blockSize = 30, roadWidth = 10;
};

class Hazards {
public:
    using Json = nlohmann::ordered_json;

    // section: the table's "hazards" object (absent: no hazards anywhere). Bad values throw
    // std::runtime_error naming the key.
    explicit Hazards(const Json& section);

    // Adds what the table gives a campaign level with this mission and target.
    void Add(Json& root, int level, const std::string& mission, int target, const CityShape& city,
             uint64_t seed) const;

private:
    // One spawner each, with what it uses; the bombs' templates go to the level's pool.
    void addBombs(Json& root, int target, Json& pool) const;
    void addDrills(Json& root) const;
    void addPlanes(Json& root, const CityShape& city, engine::Random& random) const;
    void addRobots(Json& root, const CityShape& city) const;

    Json bombs_, drills_, robots_, planes_;
};

}  // namespace levelgen
