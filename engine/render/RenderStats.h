#pragma once
// What the last frame cost the renderer; the benchmarks report it.
namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;  // those of the shadow pass
    int instances = 0;        // meshes drawn in the main pass
    int shadowCasters = 0;    // meshes drawn into the shadow map
    int culled = 0;           // mesh renderers outside the view
    int billboards = 0;
    long triangles = 0;  // main pass
};

// Since the renderer was made (the frame-time report at exit).
struct RenderTotals {
    long frames = 0;
    long drawCalls = 0;
    int maxDrawCalls = 0;
};

}  // namespace engine
