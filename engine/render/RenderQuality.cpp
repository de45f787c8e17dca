#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Renderers that draw on the CPU, and GPUs that are slow at filling a phone-sized screen.
constexpr std::string_view kWeakRenderers[] = {"llvmpipe",    "softpipe",      "swrast",
                                               "swiftshader", "software",      "mali-4",
                                               "mali-t6",     "adreno (tm) 3", "powervr sgx"};

std::string lower(std::string_view s) {
    std::string out(s);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

RenderQuality RenderQuality::forTier(QualityTier tier) {
    RenderQuality q;
    q.tier = tier;
    if (tier == QualityTier::Low) {
        q.msaaSamples = 0;
        q.resolutionScale = 0.5f;
        q.shadowResolution = 1024;
        q.softShadows = false;
        // Filtered lookups cost about half a millisecond of a frame on llvmpipe: worth it against
        // the stair-stepped edges one texel gives at this map size.
        q.filteredShadowLookups = true;
        q.vertexLighting = true;
        q.shadowRefreshFrames = 2;
        q.keepStillShadows = true;
        q.minCasterRadius = 0.3f;
        q.coarseBelowPixels = 40.0f;
    }
    return q;
}

QualityTier RenderQuality::detect(std::string_view glRenderer) {
    std::string r = lower(glRenderer);
    // Matches anywhere in the lowercased string, so table entries must be lowercase: "Mali-T628"
    // contains "mali-t6" and gets Low.
    for (std::string_view weak : kWeakRenderers)
        if (r.find(weak) != std::string::npos) return QualityTier::Low;
    return QualityTier::High;
}

std::optional<QualityTier> RenderQuality::parse(std::string_view name) {
    // Case is ignored but the whole word must match: "LOW" is accepted, "low " with a space is
    // not.
    std::string n = lower(name);
    if (n == "low") return QualityTier::Low;
    if (n == "high") return QualityTier::High;
    return std::nullopt;
}

const char* RenderQuality::name(QualityTier tier) {
    return tier == QualityTier::Low ? "low" : "high";
}

}  // namespace engine
