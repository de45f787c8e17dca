/*
 * Turns the table's hazard settings into spawner components and helper objects on a level's root.
 * The constructor splits the section into four parts, and Add picks the parts this level gets, by
 * mission and, for aircraft, also by level number. The add methods read their part through small
 * checked readers that throw with the key's name, push one spawner each and hang the objects it
 * needs under the root's children. Spawner and objects are tied together only by "@" paths, so a
 * group's name and the path that points at it must change together.
 */
#include "Hazards.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace levelgen {

namespace {

using Json = Hazards::Json;
constexpr double kPi = 3.14159265358979323846;

// Two decimals: 28.4962 is written as 28.5, so the level files carry no long fractions.
double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}
Json vec3(double x, double y, double z) {
    return Json::array({round2(x), round2(y), round2(z)});
}
// The key is given from the section downwards, so a missing bomb time reads "progression.json:
// hazards.bombs.TimeSpawn: missing".
[[noreturn]] void bad(const std::string& key, const std::string& what) {
    throw std::runtime_error("progression.json: hazards." + key + ": " + what);
}
bool listed(const Json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), Json(value)) != list.end();
}
// A part with no "missions" list matches no mission, so a part left out of the table, which is
// held as an empty object, adds nothing.
bool forMission(const Json& part, const std::string& mission) {
    return part.contains("missions") && listed(part["missions"], mission);
}
// Returns a copy, so callers may keep it without minding how long the table lives.
Json require(const Json& part, const std::string& section, const std::string& key) {
    if (!part.contains(key)) bad(section + "." + key, "missing");
    return part[key];
}
double number(const Json& part, const std::string& section, const std::string& key) {
    const Json v = require(part, section, key);
    if (!v.is_number()) bad(section + "." + key, "must be a number");
    return v.get<double>();
}
// An empty list is refused just like a value that is not a list; callers can count on at least one
// path.
std::vector<std::string> paths(const Json& part, const std::string& section, const std::string& key) {
    const Json v = require(part, section, key);
    if (!v.is_array() || v.empty()) bad(section + "." + key, "must be a list of template paths");
    std::vector<std::string> out;
    for (const Json& p : v) {
        if (!p.is_string()) bad(section + "." + key, "must be a list of template paths");
        out.push_back(p.get<std::string>());
    }
    return out;
}
// Road crossings: the same formula the city builder lays its roads with.
double crossing(int i, int blocks, const CityShape& c) {
    // Blocks and roads alternate with a road on both outer edges, hence one road more than blocks:
    // 3 blocks of 30 and 4 roads of 10 make 130.
    const double width = blocks * c.blockSize + (blocks + 1) * c.roadWidth;
    return -width / 2 + c.roadWidth / 2 + i * (c.blockSize + c.roadWidth);
}

}  // namespace

Hazards::Hazards(const Json& section) {
    if (!section.is_object()) bad("", "must be an object");
    bombs_ = section.value("bombs", Json::object());
    drills_ = section.value("drills", Json::object());
    robots_ = section.value("robots", Json::object());
    planes_ = section.value("planes", Json::object());
}

void Hazards::Add(Json& root, int level, const std::string& mission, int target, const CityShape& city,
                  uint64_t seed) const {
    // Mixing a constant into the seed gives the hazards a sequence of their own, apart from the
    // city's, which starts from the plain row seed. The same seed still gives the same loops.
    engine::Random random(seed ^ 0x68617a617264ULL);
    Json pool = Json::array();
    if (forMission(bombs_, mission)) addBombs(root, target, pool);
    if (forMission(drills_, mission)) addDrills(root);
    // Either test is enough: the mission is listed, or this level's number is.
    const bool planes =
        forMission(planes_, mission) ||
        (planes_.contains("levels") && std::find(planes_["levels"].begin(), planes_["levels"].end(),
                                                 Json(level)) != planes_["levels"].end());
    if (planes) addPlanes(root, city, random);
    if (forMission(robots_, mission)) addRobots(root, city);
    // Only the bombs fill the pool, so a level without them gets no SpawnPool component.
    if (!pool.empty())
        root["components"].push_back({{"type", "SpawnPool"}, {"PoolName", "Pools"}, {"Items", pool}});
}

void Hazards::addBombs(Json& root, int target, Json& pool) const {
    // One bomb for each the mission asks the player to run from.
    root["components"].push_back({{"type", "LevelSpawnAtomBomb"},
                                  {"MaxSpawn", target},
                                  {"TimeSpawn", number(bombs_, "bombs", "TimeSpawn")}});
    for (const std::string& p : paths(bombs_, "bombs", "pool"))
        pool.push_back({{"Template", p}, {"Preload", 2}});
}

void Hazards::addDrills(Json& root) const {
    const Json scales = require(drills_, "drills", "Scales");
    // The size is tested before the two ends are compared, as the comparison reads both entries.
    // Equal ends are accepted.
    if (!scales.is_array() || scales.size() != 2 || scales[0] > scales[1])
        bad("drills.Scales", "must be [smallest, largest]");
    root["components"].push_back({{"type", "LevelSpawnDrill"},
                                  {"MaxSpawn", number(drills_, "drills", "MaxSpawn")},
                                  {"TimeSpawn", number(drills_, "drills", "TimeSpawn")},
                                  {"LevelDrillGroup", "@Drills"},
                                  {"Scales", scales}});
    Json group = {{"name", "Drills"}, {"components", Json::array()}, {"children", Json::array()}};
    Json list = Json::array();
    int i = 0;
    for (const std::string& p : paths(drills_, "drills", "layouts")) {
        const std::string name = "Layout_" + std::to_string(i++);
        // The counter makes the name unique even when the table lists a template twice. The same
        // string goes into the "@Drills/" path and the child's name, which have to match.
        list.push_back("@Drills/" + name);
        group["children"].push_back({{"name", name}, {"template", p}, {"active", false}});
    }
    group["components"].push_back({{"type", "LevelDrillGroup"}, {"DrillGroupList", list}});
    root["children"].push_back(std::move(group));
}

void Hazards::addPlanes(Json& root, const CityShape& city, engine::Random& random) const {
    // The cast drops fractions before the range check below, so 3.9 points count as 3 and are
    // refused.
    const int loops = static_cast<int>(number(planes_, "planes", "loops"));
    const int points = static_cast<int>(number(planes_, "planes", "points"));
    const double low = number(planes_, "planes", "low"), high = number(planes_, "planes", "high");
    if (loops < 1 || points < 4) bad("planes", "needs at least 1 loop of at least 4 points");
    // Loops round the middle of the city, dipping low enough for a monster to bite and
    // climbing over the towers between; the last point closes the ring.
    const double halfX = crossing(city.gridX, city.gridX, city),
                 halfZ = crossing(city.gridZ, city.gridZ, city);
    Json paths = {{"name", "PlanePaths"}, {"components", Json::array()}, {"children", Json::array()}};
    Json list = Json::array();
    for (int l = 0; l < loops; ++l) {
        // Shares lie between 0.35 and 0.85 of the way to the outermost road, so loops stay inside
        // it and do not share a radius. Two loops get 0.475 and 0.725; with the outer road at 60
        // that is 28.5 and 43.5.
        const double share = 0.35 + 0.5 * (l + 0.5) / loops;
        const double rx = halfX * share, rz = halfZ * share;
        const double phase = static_cast<double>(random.range(0.0f, 360.0f)) * kPi / 180.0;
        // Neighbouring loops run in opposite directions.
        const double turn = (l % 2 == 0) ? 1.0 : -1.0;
        Json loop = {{"name", "Loop_" + std::to_string(l)}, {"children", Json::array()}};
        // Runs one past the count, and k % points brings the last point back to the first, height
        // included: with 8 points, P8 equals P0. An odd count puts two low points side by side
        // where the ring closes.
        for (int k = 0; k <= points; ++k) {
            const double a = phase + turn * 2.0 * kPi * (k % points) / points;
            const double y = (k % points) % 2 == 0 ? low : high;
            loop["children"].push_back({{"name", "P" + std::to_string(k)},
                                        {"position", vec3(rx * std::cos(a), y, rz * std::sin(a))}});
        }
        list.push_back("@PlanePaths/Loop_" + std::to_string(l));
        paths["children"].push_back(std::move(loop));
    }
    paths["components"].push_back({{"type", "LevelPlanePath"}, {"PathList", list}});
    Json kinds = Json::array();
    // The local Json named paths hides the reader function of that name, so the call has to be
    // qualified.
    for (const std::string& p : ::levelgen::paths(planes_, "planes", "templates")) kinds.push_back(p);
    root["components"].push_back(
        {{"type", "LevelSpawnPlane"}, {"MaxPlane", 1}, {"LevelPath", "@PlanePaths"}, {"PlaneList", kinds}});
    root["children"].push_back(std::move(paths));
}

void Hazards::addRobots(Json& root, const CityShape& city) const {
    // The circuit: the crossings round the middle block's neighbours, walked clockwise.
    const int count = static_cast<int>(number(robots_, "robots", "count"));
    const std::string tmpl = require(robots_, "robots", "template").get<std::string>();
    // Crossing i lies on the low side of block i, so the middle block and its neighbours are
    // bounded by crossings mx - 1 and mx + 2. Clamping keeps a small city in range: 3 blocks give
    // 0 to 3, a single block 0 to 1.
    const int mx = city.gridX / 2, mz = city.gridZ / 2;
    const int x0 = std::max(0, mx - 1), x1 = std::min(city.gridX, mx + 2);
    const int z0 = std::max(0, mz - 1), z1 = std::min(city.gridZ, mz + 2);
    std::vector<std::pair<int, int>> ring;
    // Each side stops one short of its corner and the next side starts there, so no corner is
    // listed twice. A 3x3 city gives 4 sides of 3, 12 points.
    for (int i = x0; i < x1; ++i) ring.emplace_back(i, z0);
    for (int j = z0; j < z1; ++j) ring.emplace_back(x1, j);
    for (int i = x1; i > x0; --i) ring.emplace_back(i, z1);
    for (int j = z1; j > z0; --j) ring.emplace_back(x0, j);
    Json way = {{"name", "RobotWay"}, {"children", Json::array()}};
    for (size_t k = 0; k < ring.size(); ++k)
        way["children"].push_back({{"name", "W" + std::to_string(k)},
                                   {"position", vec3(crossing(ring[k].first, city.gridX, city), 0,
                                                     crossing(ring[k].second, city.gridZ, city))}});
    Json robots = {{"name", "Robots"}, {"children", Json::array()}};
    for (int r = 0; r < count && !ring.empty(); ++r) {
        // Spreads the robots evenly round the ring, starting one point past the first corner: 2
        // robots on 12 points stand at 1 and 7. The last remainder wraps an index that runs past
        // the end.
        const auto& at =
            ring[(static_cast<size_t>(r) * ring.size() / static_cast<size_t>(count) + 1) % ring.size()];
        robots["children"].push_back({{"name", "Robot_" + std::to_string(r)},
                                      {"template", tmpl},
                                      {"position", vec3(crossing(at.first, city.gridX, city), 0,
                                                        crossing(at.second, city.gridZ, city))}});
    }
    root["components"].push_back({{"type", "LevelSpawnRobot"}, {"Content", "@RobotWay"}});
    root["children"].push_back(std::move(way));
    root["children"].push_back(std::move(robots));
}

}  // namespace levelgen
