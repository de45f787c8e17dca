#pragma once
// The scene's navigation: scene.system<engine::NavigationSystem>(). It builds a tiled navigation mesh
// from the static colliders of the scene (on request: build(), or a NavMeshSurface at level start),
// samples points on it, and runs the crowd of NavMeshAgents in FramePhase::Navigation (game time).
//
// Static colliders that go away after the build (disabled, destroyed, or given a rigid body: a
// smashed building) have their tiles rebuilt, one tile per frame, so agents can walk through the
// gap; new static colliders are added the same way. A collider that merely moves keeps the footprint
// it had at the build. Path requests are spread over frames.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/nav/CrowdDetailSettings.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;

    void onFrame(FramePhase phase) override;
    void onSceneUnload() override;

    // ---- the mesh ----
    // Builds from the static, solid, enabled colliders of the scene now. Logs the build time.
    // False (and an error line) when there is nothing to walk on or the settings are unusable.
    // bakedFile: a mesh baked from the same colliders and settings (saveBaked) is loaded from there
    // instead; a missing or stale one is logged and the mesh built.
    bool build(const NavMeshSettings& settings, const std::string& bakedFile = {});
    // Writes the mesh as the last build made it (before any tile was rebuilt) for build() to load.
    // False, with an error line, when there is none or the file cannot be written.
    bool saveBaked(const std::string& file) const;
    bool hasNavMesh() const;
    const NavMeshSettings& settings() const;
    struct BuildStats {
        int tiles = 0;
        int polygons = 0;
        double milliseconds = 0.0;
        bool baked = false;  // loaded from a baked file
    };
    const BuildStats& lastBuild() const;
    // Tiles waiting to be rebuilt after static colliders changed.
    size_t pendingTiles() const;
    // Rebuilds every waiting tile now (normally one per frame).
    void rebuildPendingTiles();

    // ---- queries ----
    // The nearest point of the mesh within maxDistance of point, on polygons of areaMask (bit 0 is
    // the walkable area); none when there is none.
    std::optional<NavMeshHit> samplePosition(const glm::vec3& point, float maxDistance,
                                             uint32_t areaMask = ~0u) const;
    // Corner points of the shortest path over the mesh (empty when there is none).
    std::vector<glm::vec3> findPath(const glm::vec3& from, const glm::vec3& to) const;

    // ---- the crowd ----
    size_t agentCount() const;
    int crowdCapacity() const;
    // Path requests handed to the crowd per frame; the rest wait their turn.
    void setMaxPathRequestsPerFrame(int n);
    int maxPathRequestsPerFrame() const;

    // ---- the crowd's level of detail (CrowdDetailSettings) ----
    void setCrowdDetail(const CrowdDetailSettings& settings);
    const CrowdDetailSettings& crowdDetail() const;
    // Where the game is looking (its monsters, the camera's target); agents far from all of these
    // walk with cheaper steering. Kept until given again; none: every agent has full detail.
    void setFocusPoints(const std::vector<glm::vec3>& points);
    // Agents walking with the cheaper steering now.
    int farAgentCount() const;

    using LineSink = std::function<void(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color)>;
    // Polygon edges of the mesh (blue) and each agent's path corners (orange).
    void debugLines(const LineSink& sink) const;

    struct Impl;

private:
    friend class NavMeshAgent;
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
