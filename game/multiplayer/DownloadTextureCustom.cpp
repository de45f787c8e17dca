/*
 * Fetches a picture over HTTP and decodes it into a texture, in a routine that looks for the
 * answer once a frame. The request's callback only stores the response; the checks, the decoding
 * and the caller's callback all run in the routine.
 */
#include "multiplayer/DownloadTextureCustom.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

CHOMP_COMPONENT(VumGame::DownloadTextureCustom, "DownloadTextureCustom") {}

namespace VumGame {

engine::Routine DownloadTextureCustom::Download(std::string url, Callback callback) {
    return Download(std::move(url), std::move(callback), Limits{});
}

// The parameters are taken by value because the routine uses them after it has been suspended,
// when the caller's own objects may be gone.
engine::Routine DownloadTextureCustom::Download(std::string url, Callback callback, Limits limits) {
    auto texture = std::make_shared<engine::Texture>(4, 4, engine::Texture::Requested::Rgb4Compressed, false);
    // Shared with the request's callback, which may outlive this routine.
    auto answer = std::make_shared<std::optional<engine::net::HttpResponse>>();
    engine::net::HttpRequest request;
    // Copied rather than moved, since the log messages still need the address.
    request.url = url;
    request.connectTimeout = limits.connectTimeout;
    request.readTimeout = limits.readTimeout;
    request.maxBytes = limits.maxBytes;
    engine::net::HttpService::of(engine::Engine::current())
        .send(std::move(request), [answer](const engine::net::HttpResponse& r) { *answer = r; });
    while (!answer->has_value()) co_await engine::NextFrame{};

    const engine::net::HttpResponse& r = **answer;
    if (!r.ok) {
        engine::log("DownloadTextureCustom: ", url, " failed: ", r.error);
        co_return;
    }
    std::string why;
    if (!texture->loadImage(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size(), &why,
                            limits.maxSide)) {
        engine::log("DownloadTextureCustom: ", url, " is no usable picture: ", why);
        co_return;
    }
    // The callback is optional; without one the loaded texture is simply released.
    if (callback) callback(std::move(texture));
}

}  // namespace VumGame
