/*
 * Reads the content's sprite description into an OverlayArt. load() fetches the text and passes it
 * to parse(), which logs what it cannot use and still returns a result, so callers need no error
 * path.
 */
#include "engine/services/OverlayArt.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

OverlayArt OverlayArt::parse(const std::string& json, const std::string& file) {
    OverlayArt art;
    try {
        const Json j = Json::parse(json);
        // An absent key is skipped silently and a non-string one is logged; either leaves its
        // member empty without affecting the others.
        auto take = [&](const char* key, std::string& into) {
            if (!j.contains(key)) return;
            if (j[key].is_string())
                into = j[key].get<std::string>();
            else
                logError(file, ": '", key, "' is not a sprite path");
        };
        take("panel", art.panel);
        take("pill", art.pill);
        take("circle", art.circle);
        take("button", art.button);
        take("star", art.star);
        take("close", art.close);
        take("treat", art.treat);
    } catch (const Json::exception& e) {
        logError(file, ": ", e.what());
    }
    return art;
}

OverlayArt OverlayArt::load(const Resources& resources) {
    auto text = resources.loadText(kPath);
    return text ? parse(*text, std::string(kPath) + ".json") : OverlayArt{};
}

}  // namespace engine
