#pragma once
// One page of a texture atlas in memory: rectangles are packed in as they arrive (stb_rect_pack,
// incremental) with a gutter, so that linear filtering never bleeds a neighbour in. The drawing
// side uploads a page again whenever its version changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

struct stbrp_context;
struct stbrp_node;

namespace engine {

class AtlasPage {
public:
    // channels: 1 (coverage, for glyphs) or 4 (premultiplied RGBA, for sprites).
    AtlasPage(int width, int height, int channels, int padding = 2);
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // Room for a w x h rectangle: its top-left corner, or nothing when the page is full.
    std::optional<glm::ivec2> insert(int w, int h);
    // Copies rows of w * channels bytes (stride in bytes) to (x, y) and bumps the version.
    void write(int x, int y, int w, int h, const uint8_t* src, int stride);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    const uint8_t* data() const { return pixels_.data(); }
    uint64_t version() const { return version_; }
    // Pages are told apart by the drawing side through this id (stable for the page's life).
    uint64_t uid() const { return uid_; }
    float fillRatio() const { return static_cast<float>(usedArea_) / (static_cast<float>(width_) * height_); }

private:
    int width_, height_, channels_, padding_;
    std::vector<uint8_t> pixels_;
    std::unique_ptr<stbrp_context> ctx_;
    std::vector<stbrp_node> nodes_;
    uint64_t version_ = 1;
    uint64_t uid_;
    int64_t usedArea_ = 0;
};

}  // namespace engine
