#pragma once
// An RGBA8 image, top row first: screenshots out of the back buffer, PNG files in and out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {}

    // The bound read framebuffer (the back buffer before the swap), flipped to top row first.
    static Image readFramebuffer(int width, int height);
    static std::optional<Image> loadPng(const std::string& path);
    bool writePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return rgba_.empty(); }
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 c);
    // Mean colour of a rectangle, 0..1 per channel (clipped to the image).
    glm::vec4 average(int x, int y, int w, int h) const;
    const std::vector<uint8_t>& data() const { return rgba_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
