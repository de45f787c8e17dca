#include "match/LevelValidator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "city/LevelSpawnEnemy.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

void within(const std::string& file, const std::string& place, const char* name, double value, double lo,
            double hi) {
    if (std::isfinite(value) && value >= lo && value <= hi) return;
    throw engine::ContentError(file, place + "/" + name,
                               std::string(name) + " is " + std::to_string(value) + ", outside " +
                                   std::to_string(lo) + " to " + std::to_string(hi));
}

void checkVector(const std::string& file, const std::string& place, const char* name, const glm::vec3& v,
                 float limit) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > limit)
            throw engine::ContentError(file, place + "/" + name,
                                       std::string(name) + " " + std::to_string(v[i]) + " is outside the city (" +
                                           std::to_string(limit) + ")");
}

void checkCrowd(const std::string& file, const std::string& place, const LevelSpawnEnemy& s) {
    const std::string at = place + "/components/LevelSpawnEnemy";
    within(file, at, "MaxEnemy", s.MaxEnemy, 0, LevelValidator::MaxCitizens);
    within(file, at, "PercentSpawnNear", s.PercentSpawnNear, 0, 100);
    if (s.EnemyList.empty()) throw engine::ContentError(file, at + "/EnemyList", "the level names no citizen templates");
    engine::Resources& resources = engine::Engine::current().resources();
    for (size_t i = 0; i < s.EnemyList.size(); ++i)
        if (!resources.exists(s.EnemyList[i].path, ".json"))
            throw engine::ContentError(file, at + "/EnemyList/" + std::to_string(i),
                                       "there is no citizen template '" + s.EnemyList[i].path + "'");
}

// Beyond these the mesh builder's cell counts and heights overflow its integers.
void checkNavigation(const std::string& file, const std::string& place, const engine::NavMeshSettings& n) {
    const std::string at = place + "/components/NavMeshSurface/Settings";
    within(file, at, "AgentRadius", n.agentRadius, 0.05, 50);
    within(file, at, "AgentHeight", n.agentHeight, 0.1, 100);
    within(file, at, "AgentMaxClimb", n.agentMaxClimb, 0, 100);
    within(file, at, "AgentMaxSlope", n.agentMaxSlope, 0, 90);
    within(file, at, "CellSize", n.cellSize, 0.05, 10);
    within(file, at, "CellHeight", n.cellHeight, 0.05, 10);
    within(file, at, "TileSize", n.tileSize, 8, 1024);
    within(file, at, "MinRegionSize", n.minRegionSize, 0, 100000);
}

}  // namespace

void LevelValidator::CheckScenePools(const std::string& sceneName) {
    engine::Resources& resources = engine::Engine::current().resources();
    const std::string path = "Scenes/" + sceneName;
    auto scene = resources.loadTemplate(path);
    if (!scene) return;  // built in code
    const std::string file = path + ".json";
    // The member key of node when it is a list, else an empty list.
    static const engine::Json kNone = engine::Json::array();
    auto list = [](const engine::Json& node, const char* key) -> const engine::Json& {
        if (!node.is_object()) return kNone;
        auto it = node.find(key);
        return it != node.end() && it->is_array() ? *it : kNone;
    };
    std::vector<std::pair<const engine::Json*, std::string>> todo{{&scene->json(), ""}};
    while (!todo.empty()) {
        auto [node, place] = todo.back();
        todo.pop_back();
        const engine::Json& components = list(*node, "components");
        for (size_t c = 0; c < components.size(); ++c) {
            const engine::Json& pool = components[c];
            if (!pool.is_object() || pool.find("type") == pool.end() || pool["type"] != "SpawnPool") continue;
            const engine::Json& items = list(pool, "Items");
            for (size_t i = 0; i < items.size(); ++i) {
                const engine::Json& item = items[i];
                if (!item.is_object()) continue;  // the field reader names that one
                const std::string at = place + "/components/" + std::to_string(c) + "/Items/" + std::to_string(i);
                if (auto n = item.find("Preload"); n != item.end() && n->is_number())
                    within(file, at, "Preload", n->get<double>(), 0, MaxPreload);
                auto t = item.find("Template");
                if (t == item.end() || !t->is_string()) continue;
                const std::string name = t->get<std::string>();
                if (!resources.loadTemplate(name))  // a malformed one throws with its own file and place
                    throw engine::ContentError(file, at + "/Template", "there is no template '" + name + "'");
            }
        }
        const engine::Json& children = list(*node, "children");
        for (size_t i = 0; i < children.size(); ++i)
            todo.emplace_back(&children[i], place + "/children/" + std::to_string(i));
    }
}

void LevelValidator::Check(const std::string& file, engine::GameObject& level) {
    // Walked without recursion; each object with its place in the template.
    std::vector<std::pair<engine::GameObject*, std::string>> todo{{&level, ""}};
    while (!todo.empty()) {
        auto [obj, place] = todo.back();
        todo.pop_back();
        const engine::Transform& t = obj->transform();
        checkVector(file, place, "position", t.localPosition(), MaxCoordinate);
        checkVector(file, place, "scale", t.localScale(), MaxCoordinate);
        if (const auto* crowd = obj->getComponent<LevelSpawnEnemy>()) checkCrowd(file, place, *crowd);
        if (const auto* nav = obj->getComponent<engine::NavMeshSurface>())
            checkNavigation(file, place, nav->Settings);
        const auto& children = t.children();
        for (size_t i = 0; i < children.size(); ++i)
            todo.emplace_back(&children[i]->gameObject(), place + "/children/" + std::to_string(i));
    }
}
