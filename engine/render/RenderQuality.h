#pragma once
// How much the renderer spends on a frame, by tier. The tier comes from what the GL context runs on
// (a software rasteriser or a weak mobile GPU gets Low, anything else High) unless a setting names
// one. Low draws the 3D view at a fraction of the screen's pixels without MSAA, with a smaller hard
// shadow map from the bigger casters (the still city's kept, the movers' drawn every few frames),
// one texel a shadow lookup, lighting per vertex and coarse round meshes sooner; High draws at full size with
// 4x MSAA and soft shadows.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class QualityTier { Low, High };

struct RenderQuality {
    QualityTier tier = QualityTier::High;
    int msaaSamples = 4;           // of the 3D view's own framebuffer
    float resolutionScale = 1.0f;  // of the 3D view against the screen (the UI stays sharp)
    int shadowResolution = 2048;
    bool softShadows = true;            // a light's Soft shadows get the filtered edge
    bool filteredShadowLookups = true;  // each shadow lookup blends 2x2 comparisons (else one texel)
    // Light and ambient worked out per vertex and blended across the faces (exact on flat
    // ones): a pixel only looks its shadow up.
    bool vertexLighting = false;
    int shadowRefreshFrames = 1;  // the sun's map (or the movers' one) is drawn again every this many frames
    // The still city's shadows are kept in a map of their own, drawn again only when the camera
    // leaves the ground it covers or the still set changes; only the movers are drawn each time.
    bool keepStillShadows = false;
    // Vertex work, which a software renderer does on one thread: smaller parts (hands, shoes,
    // hats) cast no shadow, and round shapes this small on screen (radius, pixels) use the coarse mesh.
    float minCasterRadius = 0.0f;
    float coarseBelowPixels = 14.0f;

    static RenderQuality forTier(QualityTier tier);
    // The tier for a GL_RENDERER string.
    static QualityTier detect(std::string_view glRenderer);
    // "low", "high"; none for anything else ("auto" included).
    static std::optional<QualityTier> parse(std::string_view name);
    static const char* name(QualityTier tier);
};

}  // namespace engine
