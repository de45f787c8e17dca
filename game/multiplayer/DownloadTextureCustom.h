#pragma once
// Downloads a picture into a new texture. A routine, run by whichever component wants the picture:
//
//   startRoutine(DownloadTextureCustom::Download(url, [this](TexturePtr t) { ... }));
//
// The texture is made 4 x 4 without mipmaps in the 4-bit compressed RGB format (held as 8-bit RGB
// on the desktop, engine::Texture), takes the picture's size once it is loaded, and goes to the
// callback on the main thread. A download that fails (no server, a slow one past the time-outs, an
// answer past the byte cap, bytes that are no picture or one past the side cap) is logged
// and the callback is not called: a blank texture handed over would pass for the picture. The
// routine ends either way; when its owner goes first, the answer is dropped.
#include <functional>
#include <memory>
#include <string>

#include "core/MonoBase.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace VumGame {

class DownloadTextureCustom : public Tavrik::MonoBase {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using Callback = std::function<void(TexturePtr)>;

    // How long to wait (seconds: for the connection, and between reads of the answer) and how big
    // a picture may be (bytes, and pixels on a side).
    struct Limits {
        float connectTimeout = 3.0f;
        float readTimeout = 5.0f;
        size_t maxBytes = 2 * 1024 * 1024;
        int maxSide = 2048;
    };

    static engine::Routine Download(std::string url, Callback callback = {});
    static engine::Routine Download(std::string url, Callback callback, Limits limits);
};

}  // namespace VumGame
