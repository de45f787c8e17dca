#pragma once
// A sprite or a plain colour in the element's rectangle. Simple (stretched, or fitted with
// preserveAspect), Sliced (nine-slice: corners keep their size, for panels and buttons of any size)
// or Filled (horizontal, vertical or radial, by fillAmount 0..1, for timers and cooldowns).
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool clockwise = true;
    bool preserveAspect = false;
    glm::vec4 sliceBorder{0.0f};  // sprite pixels: left, bottom, right, top
    float sliceScale = 1.0f;      // element units per border pixel

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // By resource path ("Icons/coin"); empty clears it. A missing picture shows the placeholder.
    void setSprite(const std::string& path);
    std::string spritePath() const { return sprite_ ? sprite_->name : std::string(); }
    void setFillAmount(float f) { fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

    void draw(DrawContext& ctx, const Rect& rect) override;

private:
    void drawSliced(DrawContext& ctx, const Rect& rect, glm::vec4 uv, glm::vec4 rgba);
    void drawFilled(DrawContext& ctx, const Rect& rect, glm::vec4 uv, glm::vec4 rgba);
    SpritePtr sprite_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ImageType> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {
            {"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
        return e;
    }
};
template <>
struct engine::EnumNames<engine::ui::FillMethod> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {
            {"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}};
        return e;
    }
};
