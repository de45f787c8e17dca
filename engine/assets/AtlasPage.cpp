/*
 * Packs rectangles into a fixed pixel buffer through stb_rect_pack. insert() reserves space and
 * returns where the picture goes; write() then copies pixels there and raises the version.
 * Reserved space is not given back, so a page only fills up.
 */
#include "engine/assets/AtlasPage.h"

#include <stb_rect_pack.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<uint64_t> nextUid{1};
}

AtlasPage::AtlasPage(int width, int height, int channels, int padding)
    : width_(width),
      height_(height),
      channels_(channels),
      padding_(padding),
      pixels_(static_cast<size_t>(width) * height * channels, 0),
      ctx_(std::make_unique<stbrp_context>()),
      nodes_(static_cast<size_t>(width)),
      uid_(nextUid++) {
    // stb keeps pointers into nodes_, so the vector must not be resized afterwards.
    stbrp_init_target(ctx_.get(), width_, height_, nodes_.data(), static_cast<int>(nodes_.size()));
}

AtlasPage::~AtlasPage() = default;

std::optional<glm::ivec2> AtlasPage::insert(int w, int h) {
    if (w <= 0 || h <= 0) return glm::ivec2(0, 0);
    stbrp_rect r{};
    // A 14 x 14 picture reserves 16 x 16 with padding 2; placed at (0, 0), its pixels start at (2,
    // 2).
    r.w = w + padding_;
    r.h = h + padding_;
    stbrp_pack_rects(ctx_.get(), &r, 1);
    if (!r.was_packed) return std::nullopt;
    usedArea_ += static_cast<int64_t>(r.w) * r.h;
    // The gutter sits on the top-left side; the page border gives the rest.
    return glm::ivec2(r.x + padding_, r.y + padding_);
}

void AtlasPage::write(int x, int y, int w, int h, const uint8_t* src, int stride) {
    for (int row = 0; row < h; ++row) {
        int py = y + row;
        if (py < 0 || py >= height_) continue;
        // Clips to the page: x = -3 with w = 10 copies 7 pixels, starting at source column 3.
        int x0 = x < 0 ? 0 : x;
        int x1 = x + w > width_ ? width_ : x + w;
        if (x1 <= x0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(py) * width_ + x0) * channels_],
                    src + static_cast<size_t>(row) * stride + static_cast<size_t>(x0 - x) * channels_,
                    static_cast<size_t>(x1 - x0) * channels_);
    }
    ++version_;
}

}  // namespace engine
