#pragma once
// Put on a level: builds the scene's navigation mesh from its static colliders with these settings,
// when the level starts (BuildOnStart) or when buildNavMesh() is called.
#include "engine/core/Component.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    NavMeshSettings Settings;
    bool BuildOnStart = true;

    bool buildNavMesh();
    void buildNavMeshAction() { buildNavMesh(); }  // for buttons and events ("NavMeshSurface.BuildNavMesh")
    void onStart() override;
};

}  // namespace engine
