#pragma once
// A texture made at run time and filled from an encoded picture (PNG, JPEG, BMP, TGA, GIF: what
// stb_image reads): its pixels in memory, top row first, in the texture's format.
//
// The phone's compressed 4-bit formats have no sure place on a desktop GL 3.3 driver: a texture
// asked for as Rgb4Compressed holds plain 8-bit RGB (the nearest uncompressed format without
// alpha); format() says what it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { Rgb8, Rgba8 };

class Texture {
public:
    // What was asked for; RGB 4-bit compressed is stored as Rgb8.
    enum class Requested { Rgb8, Rgba8, Rgb4Compressed };

    Texture(int width, int height, Requested format, bool mipmaps);

    // Decodes the picture and takes its size and pixels. False (the texture unchanged) with the
    // reason for bytes that are no picture or a picture past maxSide pixels on a side, which is
    // checked before any pixel is decoded.
    bool loadImage(const uint8_t* bytes, size_t size, std::string* error = nullptr, int maxSide = 4096);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const { return format_ == TextureFormat::Rgba8 ? 4 : 3; }
    bool mipmaps() const { return mipmaps_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Grows with every change of the pixels (the drawing side uploads again when it differs).
    uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipmaps_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
