/*
 * Walks the object tree of a loaded level and throws engine::ContentError at the first value it
 * cannot accept. Check tests position and scale on each object and hands a crowd, aircraft or
 * navigation component to its own helper. The helpers get the file name and a place such as
 * "/children/2", and extend that place down to the field, so the error points at the exact entry.
 * Nothing is kept between calls, though the aircraft check briefly adds objects to the scene.
 */
#include "match/LevelValidator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "city/LevelSpawnEnemy.h"
#include "city/hazards/LevelSpawnPlane.h"
#include "city/hazards/PlaneController.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

// Both bounds are inclusive, and NaN or infinity is refused as well. With bounds 0 to 2000, 2000
// passes and 2001 throws.
void within(const std::string& file, const std::string& place, const char* name, double value, double lo,
            double hi) {
    if (std::isfinite(value) && value >= lo && value <= hi) return;
    throw engine::ContentError(file, place + "/" + name,
                               std::string(name) + " is " + std::to_string(value) + ", outside " +
                                   std::to_string(lo) + " to " + std::to_string(hi));
}

void checkVector(const std::string& file, const std::string& place, const char* name, const glm::vec3& v,
                 float limit) {
    // Each axis is tested on its own against plus or minus limit. The isfinite test is needed
    // because a NaN is never greater than limit and would slip past the size test.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > limit)
            throw engine::ContentError(file, place + "/" + name,
                                       std::string(name) + " " + std::to_string(v[i]) +
                                           " is outside the city (" + std::to_string(limit) + ")");
}

void checkCrowd(const std::string& file, const std::string& place, const LevelSpawnEnemy& s) {
    const std::string at = place + "/components/LevelSpawnEnemy";
    within(file, at, "MaxEnemy", s.MaxEnemy, 0, LevelValidator::MaxCitizens);
    within(file, at, "PercentSpawnNear", s.PercentSpawnNear, 0, 100);
    // An empty list is refused even when MaxEnemy is 0, unlike the aircraft list below.
    if (s.EnemyList.empty())
        throw engine::ContentError(file, at + "/EnemyList", "the level names no citizen templates");
    engine::Resources& resources = engine::Engine::current().resources();
    for (size_t i = 0; i < s.EnemyList.size(); ++i)
        if (!resources.exists(s.EnemyList[i].path, ".json"))
            throw engine::ContentError(file, at + "/EnemyList/" + std::to_string(i),
                                       "there is no citizen template '" + s.EnemyList[i].path + "'");
}

// Beyond these the mesh builder's cell counts and heights overflow its integers.
void checkNavigation(const std::string& file, const std::string& place, const engine::NavMeshSettings& n) {
    const std::string at = place + "/components/NavMeshSurface/Settings";
    within(file, at, "AgentRadius", static_cast<double>(n.agentRadius), 0.05, 50);
    within(file, at, "AgentHeight", static_cast<double>(n.agentHeight), 0.1, 100);
    within(file, at, "AgentMaxClimb", static_cast<double>(n.agentMaxClimb), 0, 100);
    within(file, at, "AgentMaxSlope", static_cast<double>(n.agentMaxSlope), 0, 90);
    // The lower limits keep the cell sizes away from zero. The float nearest 0.05 widens to about
    // 0.0500000007, so a field set to exactly 0.05 still passes.
    within(file, at, "CellSize", static_cast<double>(n.cellSize), 0.05, 10);
    within(file, at, "CellHeight", static_cast<double>(n.cellHeight), 0.05, 10);
    within(file, at, "TileSize", n.tileSize, 8, 1024);
    within(file, at, "MinRegionSize", static_cast<double>(n.minRegionSize), 0, 100000);
}

// Each aircraft is made once, inactive, so a broken template ends the load instead of the match in
// the middle (the spawner meets it only when the first one takes off).
void checkAircraft(const std::string& file, const std::string& place, engine::Scene& scene,
                   const LevelSpawnPlane& s) {
    const std::string at = place + "/components/LevelSpawnPlane";
    within(file, at, "MaxPlane", s.MaxPlane, 0, LevelValidator::MaxAircraft);
    // A level without aircraft may leave PlaneList empty; a negative count has already thrown
    // above.
    if (s.MaxPlane == 0) return;
    if (s.PlaneList.empty())
        throw engine::ContentError(file, at + "/PlaneList", "the level names no aircraft templates");
    for (size_t i = 0; i < s.PlaneList.size(); ++i) {
        const std::string entry = at + "/PlaneList/" + std::to_string(i);
        const std::string& path = s.PlaneList[i].path;
        if (!engine::Engine::current().resources().exists(path, ".json"))
            throw engine::ContentError(file, entry, "there is no aircraft template '" + path + "'");
        engine::GameObject& made = s.PlaneList[i].get()->instantiate(scene, nullptr, false);
        // The answer is taken before destroy, so made is not used afterwards, and destroy comes
        // before the throw, so the trial object is not left behind when the load fails.
        const bool plane = made.getComponent<PlaneController>() != nullptr;
        scene.destroy(made);
        if (!plane)
            throw engine::ContentError(path + ".json", "",
                                       "an aircraft template needs a PlaneController on its root");
    }
}

}  // namespace

void LevelValidator::Check(const std::string& file, engine::GameObject& level) {
    // Walked without recursion; each object with its place in the template.
    std::vector<std::pair<engine::GameObject*, std::string>> todo{{&level, ""}};
    while (!todo.empty()) {
        // The pair is copied, since pop_back destroys the stacked one and the children pushed
        // later may move the storage.
        auto [obj, place] = todo.back();
        todo.pop_back();
        const engine::Transform& t = obj->transform();
        checkVector(file, place, "position", t.localPosition(), MaxCoordinate);
        checkVector(file, place, "scale", t.localScale(), MaxCoordinate);
        if (const auto* crowd = obj->getComponent<LevelSpawnEnemy>()) checkCrowd(file, place, *crowd);
        if (const auto* planes = obj->getComponent<LevelSpawnPlane>())
            checkAircraft(file, place, obj->scene(), *planes);
        if (const auto* nav = obj->getComponent<engine::NavMeshSurface>())
            checkNavigation(file, place, nav->Settings);
        const auto& children = t.children();
        // Children are pushed in order and taken from the back, so of children 0, 1 and 2, number
        // 2 and everything below it is checked first. That decides which error is reported when a
        // level has several.
        for (size_t i = 0; i < children.size(); ++i)
            todo.emplace_back(&children[i]->gameObject(), place + "/children/" + std::to_string(i));
    }
}
