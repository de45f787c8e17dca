#pragma once
// What the last frame cost the renderer; the benchmarks report it.
namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;  // those of the shadow pass
    int instances = 0;        // meshes drawn in the main pass
    int shadowCasters = 0;    // meshes drawn into the shadow map
    int shadowMaps = 0;       // maps drawn: the sun's, or the movers' and the still city's kept one
    bool stillMapDrawn = false;
    int culled = 0;  // mesh renderers outside the view
    int billboards = 0;
    long triangles = 0;        // main pass
    long shadowTriangles = 0;  // shadow pass
};

// Since the renderer was made (the frame-time report at exit).
struct RenderTotals {
    long frames = 0;
    long drawCalls = 0;
    int maxDrawCalls = 0;
    long instances = 0;
    long triangles = 0;       // main and shadow passes
    long shadowFrames = 0;    // frames that drew the sun's map (or the movers')
    long stillMapFrames = 0;  // frames that drew the still city's kept map again
};

}  // namespace engine
