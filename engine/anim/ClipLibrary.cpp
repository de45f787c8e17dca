/*
 * Loads animation content on demand and keeps one shared copy per path. A request looks in its map
 * first; on a miss, read() parses the JSON and the codec fills a plain data struct, from which the
 * immutable clip or controller is built. Later requests for that path return the same object.
 */
#include "engine/anim/ClipLibrary.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ClipLibrary& ClipLibrary::of(Engine& engine) {
    if (ClipLibrary* lib = engine.service<ClipLibrary>()) return *lib;
    auto lib = std::make_shared<ClipLibrary>(engine);
    engine.setService(lib);
    return *lib;
}

template <class T>
bool ClipLibrary::read(const std::string& path, T& out) {
    // The resolved file only names the source in errors; the path stands in when it resolves to
    // nothing.
    std::string file = engine_.resources().resolve(path, ".json");
    auto text = engine_.resources().loadText(path);
    if (!text) {
        logError("animation: no content file '", path, "'");
        return false;
    }
    Json j;
    try {
        j = Json::parse(*text);
    } catch (const Json::exception& e) {
        throw ContentError(file.empty() ? path : file, "", std::string("not valid JSON: ") + e.what());
    }
    ReadContext ctx{file.empty() ? path : file, "", nullptr};
    FieldCodec<T>::read(j, out, ctx);
    return true;
}

std::shared_ptr<const AnimationClip> ClipLibrary::clip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    AnimationClipData data;
    // Failures are not cached: a missing file is looked for, and reported, again on the next
    // request.
    if (!read(path, data)) return nullptr;
    auto c = std::make_shared<const AnimationClip>(path, std::move(data));
    clips_[path] = c;
    return c;
}

std::shared_ptr<const AnimatorController> ClipLibrary::controller(const std::string& path) {
    auto it = controllers_.find(path);
    if (it != controllers_.end()) return it->second;
    AnimatorControllerData data;
    if (!read(path, data)) return nullptr;
    auto c = std::make_shared<const AnimatorController>(data, "animator controller '" + path + "'");
    controllers_[path] = c;
    return c;
}

}  // namespace engine
