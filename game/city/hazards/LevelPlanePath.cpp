/*
 * Turns the level's loop transforms into lists of world positions at creation and hands out a copy
 * of one at random.
 */
#include "city/hazards/LevelPlanePath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(LevelPlanePath, "LevelPlanePath") {
    type.field("PathList", &LevelPlanePath::PathList);
}

void LevelPlanePath::onCreate() {
    MonoBase::onCreate();
    PathPointList.clear();
    for (auto& loop : PathList) {
        std::vector<glm::vec3> points;
        if (engine::Transform* t = loop.get())
            for (engine::Transform* child : t->children()) points.push_back(child->position());
        // A missing loop still adds an empty list, which keeps the indices equal to those of
        // PathList.
        PathPointList.push_back(std::move(points));
    }
}

std::vector<glm::vec3> LevelPlanePath::GetRandomPath() {
    if (PathPointList.empty()) return {};
    const int i = engine().random().range(0, static_cast<int>(PathPointList.size()));
    return PathPointList[static_cast<size_t>(i)];
}
