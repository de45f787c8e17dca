#pragma once
// Size of the drawing surface in pixels. The window sets it (and on every resize); headless runs
// keep the phone-portrait default so that layout and input behave as on a phone.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Drawable pixels per window point (2 on a high-DPI display).
    static float pixelRatio() { return pixelRatio_; }
    static void set(int width, int height, float pixelRatio = 1.0f) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1.0f;
    }
    static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixelRatio_ = 1.0f;
};

}  // namespace engine
