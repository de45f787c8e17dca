/*
 * Keeps a picture's pixels in memory and replaces them from encoded bytes. loadImage checks
 * everything that can fail before it touches a member, so a failed load leaves the old picture and
 * version in place.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <climits>
#include <utility>

namespace engine {

// Sizes below 1 become 1. The pixel count uses width_, height_ and channels(), so those members
// must stay declared before pixels_.
Texture::Texture(int width, int height, Requested format, bool mipmaps)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      format_(format == Requested::Rgba8 ? TextureFormat::Rgba8 : TextureFormat::Rgb8),
      mipmaps_(mipmaps),
      pixels_(static_cast<size_t>(width_) * height_ * channels(), 0) {}

bool Texture::loadImage(const uint8_t* bytes, size_t size, std::string* error, int maxSide) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!bytes || size == 0) return fail("no bytes");
    // stb_image takes the length as an int, so a larger size would not survive the cast.
    if (size > static_cast<size_t>(INT_MAX)) return fail("too many bytes");
    const int length = static_cast<int>(size);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &n))
        return fail(std::string("not a picture: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is past " +
                    std::to_string(maxSide) + " on a side");
    // The last argument makes stb_image convert to this texture's channel count; n only reports
    // what the file had.
    unsigned char* data = stbi_load_from_memory(bytes, length, &w, &h, &n, channels());
    if (!data) return fail(std::string("the picture cannot be decoded: ") + stbi_failure_reason());
    width_ = w;
    height_ = h;
    pixels_.assign(data, data + static_cast<size_t>(w) * h * channels());
    stbi_image_free(data);
    ++version_;
    return true;
}

}  // namespace engine
