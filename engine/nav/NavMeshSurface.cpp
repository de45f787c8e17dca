#include "engine/nav/NavMeshSurface.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

CHOMP_COMPONENT(NavMeshSurface, "NavMeshSurface") {
    type.field("Settings", &NavMeshSurface::Settings)
        .field("BuildOnStart", &NavMeshSurface::BuildOnStart)
        .field("BakedMesh", &NavMeshSurface::BakedMesh);
    type.method("BuildNavMesh", &NavMeshSurface::buildNavMeshAction);
}

bool NavMeshSurface::buildNavMesh() {
    std::string baked = BakedMesh.empty() ? std::string() : engine().config().contentDir + "/" + BakedMesh;
    return scene().system<NavigationSystem>().build(Settings, baked);
}

// At the start of the level's first frame every collider of the level has joined the physics world.
void NavMeshSurface::onStart() {
    if (BuildOnStart) buildNavMesh();
}

}  // namespace engine
