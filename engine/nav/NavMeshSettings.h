#pragma once
// How the navigation mesh is built: the agent it is made for, the voxel size, and which static
// colliders count as ground to walk on and which as obstacles to walk around. Set in content on a
// NavMeshSurface (its "Settings" record).
#include "engine/core/Fields.h"
#include "engine/physics/LayerMask.h"

namespace engine {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // step height agents walk up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;        // horizontal voxel size; a third to a half of the radius works well
    float cellHeight = 0.2f;
    int tileSize = 64;           // cells per tile side; tiles are rebuilt on their own when things change
    float minRegionSize = 8.0f;  // cells; smaller islands are dropped
    // Colliders on these layers are rasterised as walkable ground (their upward faces).
    LayerMask walkableLayers = LayerMask::everything();
    // Footprints of colliders on these layers are cut out of the mesh (and padded by the radius), so
    // roofs never become islands. Their other faces are not walked on either.
    LayerMask obstacleLayers = LayerMask::nothing();

    static void describe(RecordBuilder<NavMeshSettings>& b) {
        b.field("AgentRadius", &NavMeshSettings::agentRadius)
            .field("AgentHeight", &NavMeshSettings::agentHeight)
            .field("AgentMaxClimb", &NavMeshSettings::agentMaxClimb)
            .field("AgentMaxSlope", &NavMeshSettings::agentMaxSlope)
            .field("CellSize", &NavMeshSettings::cellSize)
            .field("CellHeight", &NavMeshSettings::cellHeight)
            .field("TileSize", &NavMeshSettings::tileSize)
            .field("MinRegionSize", &NavMeshSettings::minRegionSize)
            .field("WalkableLayers", &NavMeshSettings::walkableLayers)
            .field("ObstacleLayers", &NavMeshSettings::obstacleLayers);
    }
};

// A point found on the mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;  // from the point asked about
};

}  // namespace engine
