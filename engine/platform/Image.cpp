/*
 * Moves RGBA8 pixels between the GL framebuffer, PNG files and one tightly packed byte buffer.
 * Four bytes per pixel and no row padding hold throughout, so a pixel starts at (y * width + x) *
 * 4. Reads outside the image clamp to its edge while writes outside are dropped.
 */
#include "engine/platform/Image.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

Image Image::readFramebuffer(int width, int height) {
    Image img(width, height);
    std::vector<uint8_t> raw(img.rgba_.size());
    // No padding between rows, which the row arithmetic below relies on. The setting stays in the
    // GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows run bottom-up.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba_.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    for (size_t i = 3; i < img.rgba_.size(); i += 4) img.rgba_[i] = 255;  // the window is opaque
    return img;
}

std::optional<Image> Image::loadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb convert to RGBA, so w * h * 4 bytes come back whatever channel count n
    // reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    Image img(w, h);
    std::memcpy(img.rgba_.data(), data, img.rgba_.size());
    stbi_image_free(data);
    return img;
}

bool Image::writePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) != 0;
}

glm::u8vec4 Image::pixel(int x, int y) const {
    // Takes the nearest edge pixel, so the image must hold at least one.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

glm::vec4 Image::average(int x, int y, int w, int h) const {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // With x = -2 and w = 5 on a wide image, x0 is 0 and x1 is 3: n counts the three columns
    // inside, not five.
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    glm::dvec4 sum(0.0);
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx, ++n) sum += glm::dvec4(pixel(xx, yy));
    if (n == 0) return glm::vec4(0.0f);
    return glm::vec4(sum / (255.0 * n));
}

}  // namespace engine
