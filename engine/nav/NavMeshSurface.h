#pragma once
// Put on a level: builds the scene's navigation mesh from its static colliders with these settings,
// when the level starts (BuildOnStart) or when buildNavMesh() is called. With BakedMesh (a content
// path, "Levels/Level_12.nav") the mesh baked for the level is loaded from there when it is still
// the level's; otherwise it is built (and the log says why).
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    NavMeshSettings Settings;
    bool BuildOnStart = true;
    std::string BakedMesh;

    bool buildNavMesh();
    void buildNavMeshAction() { buildNavMesh(); }  // for buttons and events ("NavMeshSurface.BuildNavMesh")
    void onStart() override;
};

}  // namespace engine
