// levelgen: writes the level templates Level_1 ... Level_70 and Level_io_<map> into content/Levels from
// the progression table content/Levels/progression.json.
//
//   levelgen [--content DIR] [--only NAME] [--check] [--no-nav]
//
// It then bakes each campaign level's navigation mesh next to it (NavBake.h).
//
// Each level is a city on a grid of blocks separated by roads, centred on the player's start (the
// origin, in the middle of the central plaza, so the camera rig's offset in the game scene fits
// every level). Blocks hold buildings on a 2x2 or 3x3 lot grid, parks or landmarks. Footprints and
// base health are read from the city templates themselves, so the table only names them.
// The output is a pure function of the table and the templates: same input, same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Hazards.h"
#include "Items.h"
#include "NavBake.h"
#include "Winnable.h"
#include "engine/core/Random.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// For mistakes in the table or the templates. As a runtime_error it reaches the one handler in
// main, which prints the text and exits with 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- templates of the city ----

struct TemplateInfo {
    std::string path;
    float sizeX = 0, sizeY = 0, sizeZ = 0;  // root box collider
    int health = 0;                         // Building or Vehicle MaxHealth
    std::string healthComponent;            // "Building", "Vehicle" or empty
};

// Reads each template once and keeps what the city needs of it. The entries live in a std::map,
// whose nodes do not move, so a reference or pointer from get stays good while further templates
// are loaded.
class TemplateBook {
public:
    explicit TemplateBook(fs::path root) : root_(std::move(root)) {}

    const TemplateInfo& get(const std::string& path) {
        auto it = book_.find(path);
        if (it != book_.end()) return it->second;
        fs::path file = root_ / (path + ".json");
        std::ifstream in(file);
        if (!in)
            throw Failure("the table names the template '" + path + "', but " + file.string() +
                          " does not exist");
        Json j;
        try {
            j = Json::parse(in);
        } catch (const std::exception& e) {
            throw Failure(file.string() + ": " + e.what());
        }
        TemplateInfo info;
        info.path = path;
        // Only the root's own components are looked at, not those of its children. If there are
        // several box colliders the last one counts; with none the sizes stay 0.
        if (j.contains("components"))
            for (const Json& c : j["components"]) {
                const std::string type = c.value("type", "");
                if (type == "BoxCollider" && c.contains("Size")) {
                    info.sizeX = c["Size"][0].get<float>();
                    info.sizeY = c["Size"][1].get<float>();
                    info.sizeZ = c["Size"][2].get<float>();
                }
                if ((type == "Building" || type == "Vehicle") && c.contains("MaxHealth")) {
                    info.health = c["MaxHealth"].get<int>();
                    info.healthComponent = type;
                }
            }
        return book_.emplace(path, info).first->second;
    }

private:
    fs::path root_;
    std::map<std::string, TemplateInfo> book_;
};

// ---- small helpers ----

double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}
Json vec3(double x, double y, double z) {
    return Json::array({round2(x), round2(y), round2(z)});
}

// "a/b/House" gives "House"; a path without a slash is returned as it is.
std::string lastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class T>
const T& pick(engine::Random& r, const std::vector<T>& list) {
    // The upper end of the integer range is left out, so the index stays inside the list. The list
    // must not be empty, which strings() sees to for the lists from the table.
    return list[static_cast<size_t>(r.range(0, static_cast<int>(list.size())))];
}

std::vector<std::string> strings(const Json& j, const std::string& what) {
    if (!j.is_array()) throw Failure(what + ": expected a list of template paths");
    std::vector<std::string> out;
    for (const Json& e : j) out.push_back(e.get<std::string>());
    // Later code picks from these lists and takes their first and last entry without asking
    // whether there is one.
    if (out.empty()) throw Failure(what + ": the list is empty");
    return out;
}

// ---- one level ----

struct LevelRow {
    std::string name;  // "Level_7", "Level_io_1"
    int level = 0;     // campaign level number; 0 for a multiplayer map
    bool multiplayer = false;
    std::string mission = "KillCitizen";
    int target = 10;
    std::string sky = "Day";
    int gridX = 3, gridZ = 3;
    // The chance that a building lot is used.
    double fill = 0.8;
    std::map<std::string, double> mix;  // building size class -> weight
    // Factor on the MaxHealth of buildings and landmarks; vehicles take its square root.
    double health = 1.0;
    // Each entry takes a whole block of its own.
    std::vector<std::string> landmarks;
    int parks = 1;
    int vehicles = 8;
    int citizens = 60;
    int rivalPoints = 5;
    // Rivals start on the crossings nearest the player's start (a free-for-all that is busy at once)
    // instead of the farthest ones.
    bool rivalsNear = false;
    // Counted from the row's rivals for the winnable test; stays 0 for a multiplayer map.
    int rivals = 0;
    Json dinoConfigs = Json::array();
    uint64_t seed = 1;
    Json items;  // the row's own "items" keys over the defaults'
};

// The table's defaults, shared by the rows. CityBuilder keeps a reference, so this must outlive
// the builders.
struct Settings {
    double blockSize = 30, roadWidth = 10, sidewalk = 2, border = 30;
    int rivalPoints = 5, percentSpawnNear = 70, maxBuildings = 200, rivalMargin = 2;
    std::string road, cross, sidewalkTile, grass, plaza, fountain;
    std::map<std::string, std::vector<std::string>> buildings;
    std::vector<std::string> vehicles, bigVehicles, trees, parkProps, citizens;
    std::map<std::string, std::string> landmarks;
    Json navMesh;  // the NavMeshSurface settings record, passed through
};

// Sizes and counts fall back to built-in values, but the template names are required: a missing
// one throws from at(), and main reports it.
Settings readSettings(const Json& d) {
    Settings s;
    s.blockSize = d.value("blockSize", 30.0);
    s.roadWidth = d.value("roadWidth", 10.0);
    s.sidewalk = d.value("sidewalk", 2.0);
    s.border = d.value("border", 30.0);
    s.rivalPoints = d.value("rivalPoints", 5);
    s.percentSpawnNear = d.value("percentSpawnNear", 70);
    s.maxBuildings = d.value("maxBuildings", 200);
    s.rivalMargin = d.value("rivalMargin", 2);
    s.navMesh = d.value("navMesh", Json::object());
    const Json& t = d.at("templates");
    s.road = t.at("road");
    s.cross = t.at("cross");
    s.sidewalkTile = t.at("sidewalk");
    s.grass = t.at("grass");
    s.plaza = t.at("plaza");
    s.fountain = t.at("fountain");
    for (auto it = t.at("buildings").begin(); it != t.at("buildings").end(); ++it)
        s.buildings[it.key()] = strings(it.value(), "templates.buildings." + it.key());
    s.vehicles = strings(t.at("vehicles"), "templates.vehicles");
    s.bigVehicles = strings(t.at("bigVehicles"), "templates.bigVehicles");
    s.trees = strings(t.at("trees"), "templates.trees");
    s.parkProps = strings(t.at("parkProps"), "templates.parkProps");
    s.citizens = strings(t.at("citizens"), "templates.citizens");
    for (auto it = t.at("landmarks").begin(); it != t.at("landmarks").end(); ++it)
        s.landmarks[it.key()] = it.value();
    return s;
}

void readCity(const Json& r, LevelRow& row, const Settings& s) {
    if (r.contains("grid")) {
        row.gridX = r["grid"][0];
        row.gridZ = r["grid"][1];
    }
    // An odd count puts a block's centre exactly on the origin: 3 blocks of 30 with roads of 10
    // span 130, and block 1 is centred at -65 + 10 + 40 + 15 = 0. An even count would put a road
    // there.
    if (row.gridX < 1 || row.gridZ < 1 || row.gridX % 2 == 0 || row.gridZ % 2 == 0)
        throw Failure(row.name + ": grid must be odd numbers of blocks (the start is the middle block)");
    row.fill = r.value("fill", 0.8);
    if (r.contains("mix"))
        for (auto it = r["mix"].begin(); it != r["mix"].end(); ++it) {
            // Refused here with the row's name; pickBuilding later looks the class up with at()
            // and relies on it being known.
            if (!s.buildings.count(it.key()))
                throw Failure(row.name + ": unknown building size '" + it.key() + "'");
            row.mix[it.key()] = it.value().get<double>();
        }
    row.health = r.value("health", 1.0);
    if (r.contains("landmarks"))
        for (const Json& l : r["landmarks"]) {
            std::string kind = l.get<std::string>();
            // The same for landmarks, which placeLandmark looks up by kind.
            if (!s.landmarks.count(kind)) throw Failure(row.name + ": unknown landmark '" + kind + "'");
            row.landmarks.push_back(kind);
        }
    row.parks = r.value("parks", 1);
    row.vehicles = r.value("vehicles", 8);
    row.citizens = r.value("citizens", 60);
    row.sky = r.value("sky", std::string("Day"));
    if (row.sky != "Day" && row.sky != "Night") throw Failure(row.name + ": sky must be Day or Night");
    row.seed = r.value("seed", static_cast<uint64_t>(1));
    row.items = r.value("items", Json::object());
    const std::string start = r.value("rivalStart", std::string("far"));
    if (start != "far" && start != "near") throw Failure(row.name + ": rivalStart must be far or near");
    row.rivalsNear = start == "near";
}

// Reads one campaign row. The city part is shared with the multiplayer maps through readCity;
// mission, target, player and rivals are required here, and a missing key throws.
LevelRow readCampaignRow(const Json& r, const Settings& s) {
    LevelRow row;
    const int n = r.at("level");
    row.name = "Level_" + std::to_string(n);
    row.level = n;
    row.mission = r.at("mission");
    static const std::set<std::string> missions = {
        "KillCitizen", "KillRival", "LevelUp", "DestroyBuilding", "FleeBomb", "Bonus", "HumanRevenge"};
    if (!missions.count(row.mission)) throw Failure(row.name + ": unknown mission '" + row.mission + "'");
    row.target = r.at("target");
    readCity(r, row, s);
    // A row may set its own number of start points, otherwise the table's default holds.
    row.rivalPoints = r.value("rivalPoints", s.rivalPoints);
    // One configuration per room user: the player, then the campaign rivals in room order.
    const Json& p = r.at("player");
    row.dinoConfigs.push_back(
        {{"UserId", 0}, {"DinoSkinId", -1}, {"EnemyToNextLevel", p.at("enemyToNextLevel")}});
    // User 0 is the player, so rivals count from 1, and after the loop id - 1 is the number of
    // rivals.
    int id = 1;
    for (const Json& rv : r.at("rivals"))
        row.dinoConfigs.push_back({{"UserId", id++},
                                   {"DinoSkinId", rv.value("skin", -1)},
                                   {"EnemyToNextLevel", rv.at("enemyToNextLevel")}});
    // Each rival needs a start point of its own; spare points are fine.
    if (row.rivalPoints < id - 1) throw Failure(row.name + ": fewer rival start points than rivals");
    row.rivals = id - 1;
    return row;
}

// A map has level 0 and target 0. That is why run() skips hazards and the winnable test for it:
// the test would refuse a target below 1.
LevelRow readMultiplayerRow(const Json& r, const Settings& s) {
    LevelRow row;
    row.multiplayer = true;
    row.name = "Level_io_" + std::to_string(r.at("map").get<int>());
    row.mission = "KillCitizen";  // the ranking replaces the mission in multiplayer
    row.target = 0;
    readCity(r, row, s);
    // Falls back to 12 here, not to the table's rivalPoints. A 3x3 city has 16 crossings, so 12
    // fit; rivalPoints() throws when the city is too small.
    row.rivalPoints = r.value("rivalPoints", 12);

    row.dinoConfigs.push_back(
        {{"UserId", 0}, {"DinoSkinId", -1}, {"EnemyToNextLevel", r.at("player").at("enemyToNextLevel")}});
    return row;
}

// Builds one level's tree from one row and is meant for a single build() call, since the counts
// and crowd points pile up in its fields. Random choices all come from random_, so an added,
// dropped or moved draw changes everything placed after it. The settings, the book and the row are
// held by reference and must outlive the builder.
class CityBuilder {
public:
    CityBuilder(const Settings& s, TemplateBook& book, const LevelRow& row)
        : s_(s), book_(book), row_(row), random_(row.seed) {}

    Json build() {
        const double pitch = s_.blockSize + s_.roadWidth;
        // One road more than blocks, as roads close both edges. Width and depth have to be set
        // before anything is placed: the block and road helpers measure from them.
        width_ = row_.gridX * s_.blockSize + (row_.gridX + 1) * s_.roadWidth;
        depth_ = row_.gridZ * s_.blockSize + (row_.gridZ + 1) * s_.roadWidth;
        (void)pitch;
        // Settles the use of every block first, as buildBlock only looks it up.
        planBlocks();

        Json ground = group("Ground");
        // The base under everything reaches past the city; its top sits just under the tiles.
        const double baseW = width_ + 2 * s_.border, baseD = depth_ + 2 * s_.border;
        // The division by 10 counts on a grass tile 10 m wide: a 130 m city with a border of 30 on
        // each side is 190 m, scale 19.
        ground["children"].push_back(
            instance(s_.grass, "Ground_Base", 0, -0.05, 0, 0, {baseW / 10.0, 1.0, baseD / 10.0}));
        Json roads = group("Roads");
        buildRoads(roads);
        Json blocks = group("Blocks");
        Json buildings = group("Buildings");
        Json landmarks = group("Landmarks");
        Json parks = group("Parks");
        // The block order fixes the order of the draws and the numbers in building names, and
        // decides who comes first when the limit on buildings is reached.
        for (int bx = 0; bx < row_.gridX; ++bx)
            for (int bz = 0; bz < row_.gridZ; ++bz) buildBlock(bx, bz, blocks, buildings, landmarks, parks);
        Json vehicles = group("Vehicles");
        buildVehicles(vehicles);
        Json walls = group("Walls");
        buildWalls(walls);

        Json city = group("City");
        // The groups are moved, not copied, so the local variables must not be used after this.
        for (Json* g : {&ground, &roads, &blocks, &parks, &buildings, &landmarks, &vehicles, &walls})
            city["children"].push_back(std::move(*g));

        Json root;
        root["name"] = row_.name;
        root["comment"] =
            "Written by tools/levelgen from content/Levels/progression.json; edit the table, not this file.";
        Json manager = {{"type", "LevelManager"},
                        {"LevelGameType", "@"},
                        {"SkyType", row_.sky},
                        {"DinoPosition", "@DinoPosition"},
                        {"RivalPositionContent", "@RivalPosition"},
                        {"DinoConfigList", row_.dinoConfigs}};
        Json mission = {{"type", "LevelGameType"}, {"GameType", row_.mission}, {"MaxValue", row_.target}};
        Json enemyList = Json::array();
        for (const std::string& c : s_.citizens) enemyList.push_back(c);
        Json spawner = {{"type", "LevelSpawnEnemy"},
                        {"MaxEnemy", row_.citizens},
                        {"Content", "@EnemySpawn"},
                        {"EnemyList", enemyList},
                        {"PercentSpawnNear", s_.percentSpawnNear}};
        // The navigation mesh is built from the level's ground and buildings when the level starts,
        // or loaded from the one baked next to the template.
        Json nav = {{"type", "NavMeshSurface"},
                    {"Settings", s_.navMesh},
                    {"BuildOnStart", true},
                    {"BakedMesh", levelgen::bakedMeshPath(row_.name)}};
        root["components"] = Json::array({manager, mission, spawner, nav});
        Json children = Json::array();
        // The start is the middle of the plaza, lifted 0.1 off the ground.
        children.push_back({{"name", "DinoPosition"}, {"position", vec3(0, 0.1, 0)}});
        children.push_back(rivalPoints());
        // Must come after the block loop above, which fills spawn_ with the plaza and park points.
        children.push_back(spawnPoints());
        children.push_back(std::move(city));
        root["children"] = std::move(children);
        return root;
    }

    // The three counts hold only after build().
    int buildingCount() const { return buildings_; }
    // Taken from the row, and still right after build(): planBlocks throws if a landmark finds no
    // block.
    int landmarkCount() const { return static_cast<int>(row_.landmarks.size()); }
    int vehicleCount() const { return vehicles_; }

private:
    enum class BlockUse { Plaza, Park, Landmark, Buildings };

    static Json group(const std::string& name) { return {{"name", name}, {"children", Json::array()}}; }

    // Makes an object that refers to a template. Rotation, scale and overrides are written only
    // when they differ from the plain case, which keeps the lines short. A missing template stops
    // the run here, not when the game loads the level.
    Json instance(const std::string& path, const std::string& name, double x, double y, double z, double yaw,
                  std::array<double, 3> scale = {1, 1, 1}, Json overrides = nullptr) {
        book_.get(path);  // the template must exist
        Json n;
        n["template"] = path;
        n["name"] = name;
        n["position"] = vec3(x, y, z);
        if (yaw != 0) n["rotation"] = vec3(0, yaw, 0);
        if (scale != std::array<double, 3>{1, 1, 1}) n["scale"] = vec3(scale[0], scale[1], scale[2]);
        if (!overrides.is_null()) n["overrides"] = std::move(overrides);
        return n;
    }

    // Centre of block (bx, bz) and of road line i along x or z.
    double blockX(int bx) const {
        // Past the outer road, then whole steps of block and road, then half a block: with 3
        // blocks of 30 and roads of 10 the centres are -40, 0 and 40.
        return -width_ / 2 + s_.roadWidth + bx * (s_.blockSize + s_.roadWidth) + s_.blockSize / 2;
    }
    double blockZ(int bz) const {
        return -depth_ / 2 + s_.roadWidth + bz * (s_.blockSize + s_.roadWidth) + s_.blockSize / 2;
    }
    double roadX(int i) const { return -width_ / 2 + s_.roadWidth / 2 + i * (s_.blockSize + s_.roadWidth); }
    double roadZ(int i) const { return -depth_ / 2 + s_.roadWidth / 2 + i * (s_.blockSize + s_.roadWidth); }

    void planBlocks() {
        // Whatever is not claimed below stays a block of buildings.
        use_.assign(static_cast<size_t>(row_.gridX * row_.gridZ), BlockUse::Buildings);
        // Halving an odd count as integers gives the middle index, 1 for 3 blocks and 2 for 5.
        const int cx = row_.gridX / 2, cz = row_.gridZ / 2;
        use(cx, cz) = BlockUse::Plaza;
        // Other blocks in a seeded order: landmarks first (away from the start), then parks.
        std::vector<std::pair<int, int>> free;
        for (int bx = 0; bx < row_.gridX; ++bx)
            for (int bz = 0; bz < row_.gridZ; ++bz)
                if (bx != cx || bz != cz) free.emplace_back(bx, bz);
        // Shuffles the other blocks; landmarks and parks are then simply taken from the front.
        for (size_t i = free.size(); i > 1; --i)
            std::swap(free[i - 1], free[static_cast<size_t>(random_.range(0, static_cast<int>(i)))]);
        size_t next = 0;
        for (const std::string& kind : row_.landmarks) {
            // A landmark without a block is an error, while parks below just stop when the blocks
            // run out.
            if (next >= free.size()) throw Failure(row_.name + ": no block left for the landmark " + kind);
            auto [bx, bz] = free[next++];
            use(bx, bz) = BlockUse::Landmark;
            landmarkAt_[{bx, bz}] = kind;
        }
        for (int p = 0; p < row_.parks && next < free.size(); ++p) {
            auto [bx, bz] = free[next++];
            use(bx, bz) = BlockUse::Park;
        }
    }
    // Blocks are stored column by column: in a 3x3 city block (1, 2) is entry 1 * 3 + 2 = 5.
    BlockUse& use(int bx, int bz) { return use_[static_cast<size_t>(bx * row_.gridZ + bz)]; }

    void buildRoads(Json& roads) {
        // One counter runs through crossings and roads, so a 3x3 city has Cross_0 to Cross_15 and
        // then Road_16 to Road_39.
        int index = 0;
        for (int i = 0; i <= row_.gridX; ++i)
            for (int j = 0; j <= row_.gridZ; ++j)
                roads["children"].push_back(
                    instance(s_.cross, "Cross_" + std::to_string(index++), roadX(i), 0, roadZ(j), 0));
        const double stretch = s_.blockSize / 10.0;  // the road tile is 10 m long
        // Roads along z (between block columns), then along x.
        for (int i = 0; i <= row_.gridX; ++i)
            for (int bz = 0; bz < row_.gridZ; ++bz)
                roads["children"].push_back(instance(s_.road, "Road_" + std::to_string(index++), roadX(i), 0,
                                                     blockZ(bz), 0, {1, 1, stretch}));
        // The same tile turned by 90 degrees; the stretch stays on the tile's own length.
        for (int j = 0; j <= row_.gridZ; ++j)
            for (int bx = 0; bx < row_.gridX; ++bx)
                roads["children"].push_back(instance(s_.road, "Road_" + std::to_string(index++), blockX(bx),
                                                     0, roadZ(j), 90, {1, 1, stretch}));
    }

    // Draws a size class by weight, then a template of that class. With small 3 and tall 1 the
    // total is 4; a draw of 0.8 gives 3.2, which is 0.2 after small and -0.8 after tall, so tall
    // is taken. Negative weights count as 0.
    std::string pickBuilding() {
        double total = 0;
        for (auto& [k, w] : row_.mix) total += std::max(0.0, w);
        if (total <= 0) return pick(random_, s_.buildings.begin()->second);
        double r = static_cast<double>(random_.value()) * total;
        for (auto& [k, w] : row_.mix) {
            r -= std::max(0.0, w);
            if (r < 0) return pick(random_, s_.buildings.at(k));
        }
        // Rounding can leave r at or just above zero after the last class; that class is then
        // used.
        return pick(random_, s_.buildings.at(row_.mix.rbegin()->first));
    }

    // Returns null when the template has no Building or Vehicle health, and instance() then writes
    // no overrides.
    Json healthOverride(const TemplateInfo& t, double factor) {
        if (t.healthComponent.empty() || t.health <= 0) return nullptr;
        // Never below 1, so a small factor cannot round the health down to nothing: 100 * 0.004
        // becomes 1, not 0.
        const int health = std::max(1, static_cast<int>(std::lround(t.health * factor)));
        return Json::array({{{"type", t.healthComponent}, {"MaxHealth", health}}});
    }

    void buildBlock(int bx, int bz, Json& blocks, Json& buildings, Json& landmarks, Json& parks) {
        const double x = blockX(bx), z = blockZ(bz);
        // The block tiles are taken as 10 m wide, so a 30 m block needs scale 3.
        const double tiles = s_.blockSize / 10.0;
        const std::string id = std::to_string(bx) + "_" + std::to_string(bz);
        const BlockUse u = use(bx, bz);
        // What is left inside the pavement on both sides: 30 - 2 * 2 = 26.
        const double inner = s_.blockSize - 2 * s_.sidewalk;
        // The plaza has a tile of its own for the whole block, so it returns before the pavement
        // is laid.
        if (u == BlockUse::Plaza) {
            blocks["children"].push_back(instance(s_.plaza, "Plaza_" + id, x, 0, z, 0, {tiles, 1, tiles}));
            buildPlaza(x, z, inner, parks);
            return;
        }
        blocks["children"].push_back(
            instance(s_.sidewalkTile, "Sidewalk_" + id, x, 0, z, 0, {tiles, 1, tiles}));
        if (u == BlockUse::Park)
            buildPark(x, z, inner, id, parks);
        else if (u == BlockUse::Landmark)
            placeLandmark(landmarkAt_.at({bx, bz}), x, z, inner, landmarks);
        else
            buildLots(x, z, inner, buildings);
    }

    // Benches and lamps round the edge; the middle stays open for the start.
    void buildPlaza(double x, double z, double inner, Json& parks) {
        // With an inner width of 26, the benches stand 11.5 from the middle, one at each side, and
        // the lamps at 12 along both axes. The two sign tests give each k a different corner: k =
        // 0 is (+, -), 1 is (+, +), 2 is (-, -) and 3 is (-, +).
        for (int k = 0; k < 4; ++k) {
            const double a = k * 90.0;
            const double r = inner / 2 - 1.5;
            const double px = x + r * std::sin(a * kPi / 180), pz = z + r * std::cos(a * kPi / 180);
            parks["children"].push_back(
                instance(s_.parkProps[0], "PlazaBench_" + std::to_string(k), px, 0, pz, a + 180));
            parks["children"].push_back(instance(
                s_.parkProps[s_.parkProps.size() - 1], "PlazaLamp_" + std::to_string(k),
                x + (inner / 2 - 1) * (k < 2 ? 1 : -1), 0, z + (inner / 2 - 1) * (k % 2 ? 1 : -1), 0));
        }
        // Two crowd points on a diagonal. At an inner width of 26 they are about 12.3 from the
        // start, so addItems, with its default clearance of 14, puts no pick-ups on them.
        spawn_.push_back({x + inner / 3, z + inner / 3});
        spawn_.push_back({x - inner / 3, z - inner / 3});
    }

    void buildPark(double x, double z, double inner, const std::string& id, Json& parks) {
        // Raised by 0.03 so the grass does not lie in the same plane as the pavement tile below
        // it.
        parks["children"].push_back(
            instance(s_.grass, "Park_" + id, x, 0.03, z, 0, {inner / 10.0, 1, inner / 10.0}));
        parks["children"].push_back(instance(s_.fountain, "Fountain_" + id, x, 0.03, z, 0));
        for (int k = 0; k < 6; ++k) {
            // Each tree has a sector of 60 degrees and moves at most 20 within it, so neighbours
            // stay at least 40 degrees apart.
            const double a = (k * 60.0 + static_cast<double>(random_.range(0.0f, 20.0f))) * kPi / 180;
            // Between 28 and 42 percent of the inner width, about 7.3 to 10.9 for 26: clear of the
            // fountain and short of the edge at 13.
            const double r = inner * static_cast<double>(random_.range(0.28f, 0.42f));
            parks["children"].push_back(instance(pick(random_, s_.trees),
                                                 "Tree_" + id + "_" + std::to_string(k), x + r * std::sin(a),
                                                 0.03, z + r * std::cos(a), random_.range(0, 4) * 90.0));
        }
        // Two props, 5 to either side of the fountain. The remainder lets a list with a single
        // prop serve both.
        for (int k = 0; k < 2; ++k)
            parks["children"].push_back(instance(s_.parkProps[static_cast<size_t>(k) % s_.parkProps.size()],
                                                 "Prop_" + id + "_" + std::to_string(k), x + (k ? 5.0 : -5.0),
                                                 0.03, z, k ? 90 : 270));
        spawn_.push_back({x + 6, z + 6});
        spawn_.push_back({x - 6, z - 6});
    }

    void placeLandmark(const std::string& kind, double x, double z, double inner, Json& landmarks) {
        // The longer side sets the scale, with 2 percent to spare: at an inner width of 26, a
        // landmark 40 wide gets 26 / 40 * 0.98 = 0.637, and one of 25 keeps its size. A template
        // without a box collider has size 0, the division gives infinity, and the scale stays 1.
        const TemplateInfo& t = book_.get(s_.landmarks.at(kind));
        // Too wide a landmark is scaled down to fit its block (the stadium).
        const double fit = std::min(1.0, inner / static_cast<double>(std::max(t.sizeX, t.sizeZ)) * 0.98);
        // Either no turn or a quarter turn; as the scale comes from the longer side, both fit.
        // Unlike lot buildings, a landmark's health has no random part.
        landmarks["children"].push_back(instance(t.path, lastPart(t.path), x, 0, z,
                                                 random_.range(0, 2) * 90.0, {fit, fit, fit},
                                                 healthOverride(t, row_.health)));
        // Landmarks count as buildings, both for the limit in buildLots and for the
        // DestroyBuilding test in run().
        ++buildings_;
    }

    void buildLots(double x, double z, double inner, Json& buildings) {
        // Buildings on a lot grid: 3x3 small lots when the level leans to small buildings, else 2x2.
        const bool small = row_.mix.count("small") && row_.mix.at("small") > 0.5 && random_.chance(0.5f);
        const int lots = small ? 3 : 2;
        // An inner width of 26 gives 2x2 lots of 13, or 3x3 lots of about 8.7.
        const double lot = inner / lots;
        for (int i = 0; i < lots; ++i)
            for (int j = 0; j < lots; ++j) {
                // The limit is for the whole level, not for one block, so once it is reached the
                // blocks still to come stay without buildings.
                if (buildings_ >= s_.maxBuildings) return;
                // Decided lot by lot: a fill of 0.8 leaves about one lot in five empty.
                if (!random_.chance(static_cast<float>(row_.fill))) continue;
                std::string path = small ? pick(random_, s_.buildings.begin()->second) : pickBuilding();
                // A pointer, because the loop below may swap the template for another one.
                const TemplateInfo* t = &book_.get(path);
                // One metre less than the lot, so neighbours do not touch. Up to four further
                // draws look for a building whose shorter side fits; whatever remains too big
                // after that is scaled down by fit.
                const double room = lot - 1.0;
                // A lot too small for the building takes a smaller one, or a scaled one.
                for (int tries = 0; tries < 4 && static_cast<double>(std::min(t->sizeX, t->sizeZ)) > room;
                     ++tries)
                    t = &book_.get(path = pick(random_, s_.buildings.begin()->second));
                int yaw = random_.range(0, 4) * 90;
                // A quarter or three-quarter turn swaps the footprint's width and depth.
                double fx = (yaw % 180 == 0) ? t->sizeX : t->sizeZ,
                       fz = (yaw % 180 == 0) ? t->sizeZ : t->sizeX;
                if (std::max(fx, fz) > room && std::min(fx, fz) <= room && fx > room) {
                    yaw = (yaw + 90) % 360;
                    std::swap(fx, fz);
                }
                // The tighter side decides and nothing is enlarged: 14 by 10 in a room of 12 gives
                // 12 / 14 = 0.857. A size of 0 divides to infinity and leaves the scale at 1.
                const double fit = std::min({1.0, room / fx, room / fz});
                // The middle of lot i: with two lots of 13 in a block at 0, they lie at -6.5 and
                // 6.5.
                const double px = x - inner / 2 + lot * (i + 0.5);
                const double pz = z - inner / 2 + lot * (j + 0.5);
                // The row's factor, give or take 15 percent, times the share of the footprint that
                // is left: a building scaled to half its width keeps a quarter of its health.
                const double factor =
                    row_.health * static_cast<double>(random_.range(0.85f, 1.15f)) * fit * fit;
                buildings["children"].push_back(
                    instance(t->path, lastPart(t->path) + "_" + std::to_string(buildings_), px, 0, pz, yaw,
                             {fit, fit, fit}, healthOverride(*t, factor)));
                ++buildings_;
            }
    }

    void buildVehicles(Json& vehicles) {
        // Parked at the kerb of road segments, along the road.
        const double kerb = s_.roadWidth / 2 - 1.5;
        // Segments along z come first in the numbering, then those along x. A 3x3 city has 4 * 3 =
        // 12 of each.
        const int segmentsZ = (row_.gridX + 1) * row_.gridZ, segmentsX = (row_.gridZ + 1) * row_.gridX;
        std::set<std::pair<int, int>> taken;
        // The row's number is how many tries are made, not how many cars appear: a try that lands
        // on a taken place or too near the start is dropped and not repeated.
        for (int v = 0; v < row_.vehicles; ++v) {
            const int seg = random_.range(0, segmentsZ + segmentsX);
            const int slot = random_.range(-1, 2);  // three places a side along the segment
            const int side = random_.chance(0.5f) ? 1 : -1;
            if (!taken.insert({seg, slot * 2 + side}).second) continue;
            const bool big = random_.chance(0.15f);
            const std::string& path = big ? pick(random_, s_.bigVehicles) : pick(random_, s_.vehicles);
            const TemplateInfo& t = book_.get(path);
            // Thirds of a block: for 30 m the places are at -10, 0 and 10 from the segment's
            // middle.
            const double along = slot * (s_.blockSize / 3.0);
            double x, z, yaw;
            if (seg < segmentsZ) {
                const int i = seg / row_.gridZ, bz = seg % row_.gridZ;
                x = roadX(i) + side * kerb;
                z = blockZ(bz) + along;
                yaw = side > 0 ? 0 : 180;
            } else {
                const int k = seg - segmentsZ;
                const int j = k / row_.gridX, bx = k % row_.gridX;
                x = blockX(bx) + along;
                z = roadZ(j) + side * kerb;
                // Facing so that the road's other lane is on its left, as on the north-south roads:
                // a car turning round swings across the road, not onto the pavement.
                yaw = side > 0 ? 270 : 90;
            }
            // Keep the start clear.
            if (std::hypot(x, z) < 12) continue;
            // The square root makes vehicles follow the row's health less steeply than buildings:
            // a factor of 4 only doubles theirs.
            vehicles["children"].push_back(instance(path, lastPart(path) + "_" + std::to_string(vehicles_), x,
                                                    0, z, yaw, {1, 1, 1},
                                                    healthOverride(t, std::sqrt(row_.health))));
            ++vehicles_;
        }
    }

    void buildWalls(Json& walls) {
        // Invisible walls a little inside the base's edge keep monsters in the city.
        const double w = width_ + s_.border, d = depth_ + s_.border;
        // One wall: its middle on the ground and the size of its box along x and z.
        struct W {
            const char* name;
            double x, z, sx, sz;
        };
        // For a 130 m city with a border of 30 the walls stand at 80 while the base ends at 95.
        // Each spans the full width or depth, so they meet at the corners. The boxes are 20 high
        // with their centre at 10, so they start at the ground.
        for (const W& e : {W{"Wall_North", 0, d / 2, w, 1}, W{"Wall_South", 0, -d / 2, w, 1},
                           W{"Wall_East", w / 2, 0, 1, d}, W{"Wall_West", -w / 2, 0, 1, d}})
            walls["children"].push_back({{"name", e.name},
                                         {"position", vec3(e.x, 0, e.z)},
                                         {"components", Json::array({{{"type", "BoxCollider"},
                                                                      {"Center", vec3(0, 10, 0)},
                                                                      {"Size", vec3(e.sx, 20, e.sz)}}})}});
    }

    Json rivalPoints() {
        // Crossings farthest from the start first, spread round the city (corners, then edges); or,
        // for rivals that start near, the nearest first.
        std::vector<std::pair<double, std::pair<double, double>>> crossings;
        // The sort below is always ascending; a negated distance puts the farthest crossing first.
        const double order = row_.rivalsNear ? 1.0 : -1.0;
        for (int i = 0; i <= row_.gridX; ++i)
            for (int j = 0; j <= row_.gridZ; ++j) {
                const double x = roadX(i), z = roadZ(j);
                // Adds 0 to 0.04 by grid place, which orders crossings at the same distance
                // without upsetting clearly different ones. In a 3x3 city the far corners come out
                // as (0, 0), (3, 3), (3, 0), (0, 3).
                crossings.push_back({order * std::hypot(x, z) + (i * 7 + j * 3) % 5 * 0.01, {x, z}});
            }
        // Crossings whose keys are equal keep the order of the loops above, so the result is the
        // same on every run.
        std::stable_sort(crossings.begin(), crossings.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        Json g = group("RivalPosition");
        // Checked before indexing: a grid of 3x3 has 16 crossings, one of 1x1 only 4.
        if (row_.rivalPoints > static_cast<int>(crossings.size()))
            throw Failure(row_.name + ": the city has only " + std::to_string(crossings.size()) +
                          " crossings for " + std::to_string(row_.rivalPoints) + " rival start points");
        for (int k = 0; k < row_.rivalPoints; ++k) {
            auto [x, z] = crossings[static_cast<size_t>(k)].second;
            g["children"].push_back(
                {{"name", "RivalPoint_" + std::to_string(k)}, {"position", vec3(x, 0.1, z)}});
        }
        return g;
    }

    Json spawnPoints() {
        // Every crossing and the middle of every road segment, plus the park and plaza points.
        std::vector<std::pair<double, double>> points;
        // A 3x3 city gives 16 crossings and 24 segment middles, plus two points for the plaza and
        // two for each park. The addItems step later finds these by the group name EnemySpawn and
        // takes its ground from them.
        for (int i = 0; i <= row_.gridX; ++i)
            for (int j = 0; j <= row_.gridZ; ++j) points.push_back({roadX(i), roadZ(j)});
        for (int i = 0; i <= row_.gridX; ++i)
            for (int bz = 0; bz < row_.gridZ; ++bz) points.push_back({roadX(i), blockZ(bz)});
        for (int j = 0; j <= row_.gridZ; ++j)
            for (int bx = 0; bx < row_.gridX; ++bx) points.push_back({blockX(bx), roadZ(j)});
        for (auto& p : spawn_) points.push_back(p);
        Json g = group("EnemySpawn");
        int k = 0;
        for (auto [x, z] : points)
            g["children"].push_back({{"name", "Spawn_" + std::to_string(k++)}, {"position", vec3(x, 0, z)}});
        return g;
    }

    const Settings& s_;
    TemplateBook& book_;
    const LevelRow& row_;
    engine::Random random_;
    double width_ = 0, depth_ = 0;
    std::vector<BlockUse> use_;
    // Holds an entry for each block marked Landmark, which is what lets buildBlock use at().
    std::map<std::pair<int, int>, std::string> landmarkAt_;
    // Crowd points collected while the plaza and parks are built, read by spawnPoints().
    std::vector<std::pair<double, double>> spawn_;
    // Buildings and landmarks so far; also the number in the next building's name.
    int buildings_ = 0;
    int vehicles_ = 0;
};

// Root keys pretty, each object of the city one line: readable diffs, fast loads.
std::string format(const Json& root) {
    std::ostringstream out;
    // A std::function and not a plain lambda, because it calls itself for nested groups.
    std::function<void(const Json&, int)> node = [&](const Json& n, int depth) {
        const std::string pad(static_cast<size_t>(depth) * 2, ' ');
        // True when each child fits on one line: it has no children of its own, or it refers to a
        // template and is written whole.
        bool leafGroup = n.contains("children") && !n["children"].empty() &&
                         std::all_of(n["children"].begin(), n["children"].end(), [](const Json& c) {
                             return !c.contains("children") || c.contains("template");
                         });
        if (!n.contains("children") || n.contains("template")) {
            out << pad << n.dump();
            return;
        }
        out << pad << "{";
        bool first = true;
        for (auto it = n.begin(); it != n.end(); ++it) {
            // The children are written after the other keys, wherever they stand in the object, so
            // that they can be spread over lines.
            if (it.key() == "children") continue;
            out << (first ? "" : ", ") << Json(it.key()).dump() << ": " << it.value().dump();
            first = false;
        }
        out << (first ? "" : ", ") << "\"children\": [\n";
        const Json& ch = n["children"];
        for (size_t i = 0; i < ch.size(); ++i) {
            if (leafGroup)
                out << pad << "  " << ch[i].dump();
            else
                node(ch[i], depth + 1);
            // JSON allows no comma after the last entry.
            out << (i + 1 < ch.size() ? ",\n" : "\n");
        }
        out << pad << "]}";
    };
    out << "{\n";
    bool first = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!first) out << ",\n";
        first = false;
        out << "  " << Json(it.key()).dump() << ": ";
        if (it.key() == "children") {
            out << "[\n";
            for (size_t i = 0; i < it.value().size(); ++i) {
                // Depth 2 indents by four spaces, in line with the components below.
                node(it.value()[i], 2);
                out << (i + 1 < it.value().size() ? ",\n" : "\n");
            }
            out << "  ]";
        } else if (it.key() == "components") {
            out << "[\n";
            for (size_t i = 0; i < it.value().size(); ++i)
                out << "    " << it.value()[i].dump() << (i + 1 < it.value().size() ? ",\n" : "\n");
            out << "  ]";
        } else {
            out << it.value().dump();
        }
    }
    // The --check run compares whole files, so any change to spacing or line ends in this function
    // makes every existing level file count as stale.
    out << "\n}\n";
    return out.str();
}

// What the command line asks for.
struct Options {
    // The default folder is fixed when the tool is compiled; --content replaces it.
    fs::path content = CHOMP_CONTENT_DIR;
    std::string only;
    bool check = false;
    bool navigation = true;
};

// Fills o; an exit code when the program ends here (--help, an unknown option).
std::optional<int> readOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but stands last fails this test and ends up in the unknown
        // option branch, with exit code 2.
        if (a == "--content" && i + 1 < argc) {
            o.content = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            o.only = argv[++i];
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--no-nav") {
            o.navigation = false;
        } else if (a == "--help") {
            std::cout
                << "levelgen [--content DIR] [--only Level_N] [--check] [--no-nav]\n"
                   "  writes DIR/Levels/Level_<n>.json and Level_io_<map>.json from "
                   "DIR/Levels/progression.json\n"
                   "  and bakes each campaign level's navigation mesh into DIR/Levels/Level_<n>.nav\n"
                   "  --check  writes nothing; fails when a level file differs from what the table makes\n"
                   "           or a baked navigation mesh is missing or stale\n"
                   "  --no-nav the level files only: no navigation mesh is baked or checked\n";
            return 0;
        } else {
            std::cerr << "levelgen: unknown option '" << a << "' (try --help)\n";
            return 2;
        }
    }
    // No code means carry on with the run.
    return std::nullopt;
}

Json readTable(const fs::path& tableFile) {
    std::ifstream in(tableFile);
    if (!in) throw Failure("cannot read " + tableFile.string());
    try {
        // Parse errors are caught here only to put the file's name in front of the message.
        return Json::parse(in);
    } catch (const std::exception& e) {
        throw Failure(tableFile.string() + ": " + e.what());
    }
}

// The campaign's seventy rows, each once, then the multiplayer maps.
std::vector<LevelRow> readRows(const Json& table, const Settings& s) {
    std::vector<LevelRow> rows;
    // The set catches repeats while rows are read, and afterwards shows which of the numbers 1 to
    // 70 are missing. Rows themselves stay in the table's order.
    std::set<int> numbers;
    for (const Json& r : table.at("levels")) {
        rows.push_back(readCampaignRow(r, s));
        if (!numbers.insert(r.at("level").get<int>()).second)
            throw Failure("level " + std::to_string(r.at("level").get<int>()) + " appears twice");
    }
    for (int n = 1; n <= 70; ++n)
        if (!numbers.count(n)) throw Failure("the table has no row for level " + std::to_string(n));
    for (const Json& r : table.at("multiplayer")) rows.push_back(readMultiplayerRow(r, s));
    return rows;
}

bool fileHolds(const fs::path& file, const std::string& text) {
    std::ifstream old(file);
    std::stringstream buf;
    buf << old.rdbuf();
    // The stream is false when the file could not be opened, so a missing level file counts as
    // different.
    return old && buf.str() == text;
}

// Reads the whole table before any level is made, so a bad row stops the run even with --only.
// Each chosen row is then built, given items and hazards, formatted, tested and either written or
// compared; meshes follow once the files are in place. Returns 0 when all is well, 1 for stale
// files or failed meshes, and 2 for an unknown option.
int run(int argc, char** argv) {
    Options o;
    if (std::optional<int> code = readOptions(argc, argv, o)) return *code;
    const fs::path& content = o.content;
    const std::string& only = o.only;
    const bool check = o.check;
    const fs::path tableFile = content / "Levels" / "progression.json";
    const Json table = readTable(tableFile);
    const Settings s = readSettings(table.at("defaults"));
    const levelgen::Hazards hazards(table.value("hazards", Json::object()));
    // Shared by all rows, so a template used in many levels is read from disk once.
    TemplateBook book(content);
    const std::vector<LevelRow> rows = readRows(table, s);

    int written = 0, stale = 0;
    std::set<std::string> landmarksSeen;
    std::vector<std::string> baked;  // the levels and maps whose navigation mesh is baked
    for (const LevelRow& row : rows) {
        if (!only.empty() && row.name != only) continue;
        CityBuilder city(s, book, row);
        Json root = city.build();
        // Needs the finished city, because it reads the EnemySpawn and RivalPosition groups that
        // build() made.
        levelgen::addItems(root, table.at("defaults").value("items", Json()), row.items, row.mission,
                           row.seed, content);
        if (!row.multiplayer)
            hazards.Add(root, row.level, row.mission, row.target,
                        {row.gridX, row.gridZ, s.blockSize, s.roadWidth}, row.seed);
        const std::string text = format(root);
        // Stops before this level is written. The levels before it have already been written by
        // then, as the test needs the building count of the finished city.
        if (!row.multiplayer)
            if (std::string why = unwinnableReason(
                    {row.mission, row.target, row.rivals, city.buildingCount(), s.rivalMargin});
                !why.empty())
                throw Failure(tableFile.string() + ": " + row.name + ": " + why);
        for (auto& l : row.landmarks) landmarksSeen.insert(l);
        baked.push_back(row.name);
        const fs::path file = content / "Levels" / (row.name + ".json");
        if (check) {
            // Goes on after a difference, so one check names every level that is out of date.
            if (!fileHolds(file, text)) {
                std::cerr << "levelgen: " << file.string() << " is not what the table makes\n";
                ++stale;
            }
            continue;
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the mesh step loads the level.
        std::ofstream(file) << text;
        ++written;
        std::cout << row.name << ": " << row.mission << " " << row.target << ", " << row.sky << ", "
                  << row.gridX << "x" << row.gridZ << " blocks, " << city.buildingCount() << " buildings ("
                  << city.landmarkCount() << " landmarks), " << city.vehicleCount() << " vehicles, "
                  << row.citizens << " citizens\n";
    }
    // Comes after the loop because baking loads the levels from the content folder. Failed or
    // stale meshes are added to the same count as stale files.
    if (o.navigation) stale += levelgen::bakeNavMeshes(content, baked, check);
    if (check) return stale ? 1 : 0;
    // Only a full run can tell that a landmark kind is unused; with --only, most kinds would be
    // missing anyway.
    if (only.empty() && landmarksSeen.size() < s.landmarks.size())
        std::cerr << "levelgen: warning: only " << landmarksSeen.size() << " of the " << s.landmarks.size()
                  << " landmark kinds appear in the levels\n";
    std::cout << "levelgen: wrote " << written << " levels\n";
    // When writing, the count holds only meshes that could not be baked.
    return stale ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Also catches the JSON library's own exceptions, such as a missing key, since they derive
    // from std::exception.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
}
