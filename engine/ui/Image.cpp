/*
 * Turns an image element's rectangle into quads and triangles on the UI draw list. draw() settles
 * colour, shading and atlas rectangle, may shrink the rectangle to the sprite's proportions, then
 * emits one quad itself or hands over to the nine-slice or partial-fill path. Without a sprite the
 * same paths give plain colour. Element space runs bottom-up but v in the atlas page runs
 * top-down, so a cut at the bottom of the rectangle is a cut at the large end of v.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

void Image::setSprite(const std::string& path) {
    sprite_ = path.empty() ? nullptr : SpriteLibrary::current().get(path);
}

void Image::draw(DrawContext& ctx, const Rect& rectIn) {
    glm::vec4 c = drawColor();
    if (c.a <= 0.0f) return;
    Rect rect = rectIn;
    const Shade shade = sprite_ ? Shade::Sprite : Shade::Solid;
    const AtlasPage* page = sprite_ ? sprite_->page : nullptr;
    const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    // Fits the sprite inside the rectangle, centred: 200 x 100 with aspect 1 is too wide (2 > 1)
    // and becomes 100 x 100. A partial fill then works on the fitted rectangle, not the full one.
    if (preserveAspect && sprite_ && type != ImageType::Sliced) {
        float want = sprite_->aspect();
        glm::vec2 s = rect.size();
        glm::vec2 fit =
            (s.x / std::max(s.y, 1e-6f) > want) ? glm::vec2(s.y * want, s.y) : glm::vec2(s.x, s.x / want);
        glm::vec2 c0 = rect.center();
        rect = {c0 - fit * 0.5f, c0 + fit * 0.5f};
    }
    switch (type) {
        case ImageType::Simple:
            ctx.list.quad(rect.min, rect.max, uv, c, shade, page);
            break;
        case ImageType::Sliced:
            drawSliced(ctx, rect, uv, c);
            break;
        case ImageType::Filled:
            drawFilled(ctx, rect, uv, c);
            break;
    }
}

void Image::drawSliced(DrawContext& ctx, const Rect& rect, glm::vec4 uv, glm::vec4 rgba) {
    if (!sprite_) {
        ctx.list.quad(rect.min, rect.max, uv, rgba, Shade::Solid, nullptr);
        return;
    }
    // Border sizes in element units, shrunk together when the rectangle is smaller than both.
    glm::vec4 b = sliceBorder * sliceScale;
    glm::vec2 s = rect.size();
    // One factor per axis keeps the ratio of opposite borders: 30 + 30 in a width of 40 gives 40 /
    // 60, so 20 each and a middle column of zero width. Unshrunk, the columns would overlap.
    float fx = (b.x + b.z) > s.x ? s.x / (b.x + b.z) : 1.0f;
    float fy = (b.y + b.w) > s.y ? s.y / (b.y + b.w) : 1.0f;
    b.x *= fx, b.z *= fx, b.y *= fy, b.w *= fy;
    const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max.y - b.w, rect.max.y};
    glm::vec2 px = glm::vec2(sprite_->size);
    // The texture is cut by the raw border in sprite pixels, not by the scaled b, so a corner
    // shows the same part of the picture at any drawn size.
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * sliceBorder.x / px.x,
                         uv.z - (uv.z - uv.x) * sliceBorder.z / px.x, uv.z};
    // v runs top-down in the page; ys run bottom-up.
    const float vs[4] = {uv.w, uv.w - (uv.w - uv.y) * sliceBorder.y / px.y,
                         uv.y + (uv.w - uv.y) * sliceBorder.w / px.y, uv.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            ctx.list.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, rgba,
                          Shade::Sprite, sprite_->page);
}

void Image::drawFilled(DrawContext& ctx, const Rect& rect, glm::vec4 uv, glm::vec4 rgba) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Shade shade = sprite_ ? Shade::Sprite : Shade::Solid;
    const AtlasPage* page = sprite_ ? sprite_->page : nullptr;
    Rect r = rect;
    glm::vec4 t = uv;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width() * amount, du = (uv.z - uv.x) * amount;
        // Rectangle and u are cut by the same share, so the picture is revealed rather than
        // squeezed. With x from 0 to 200, amount 0.25 and origin 1, the quad covers 150..200 and
        // the last quarter of u.
        if (fillOrigin == 1) {
            r.min.x = r.max.x - w;
            t.x = uv.z - du;
        } else {
            r.max.x = r.min.x + w;
            t.z = uv.x + du;
        }
        ctx.list.quad(r.min, r.max, t, rgba, shade, page);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height() * amount, dv = (uv.w - uv.y) * amount;
        if (fillOrigin == 1) {
            r.min.y = r.max.y - h;
            t.w = uv.y + dv;
        } else {
            r.max.y = r.min.y + h;
            t.y = uv.w - dv;
        }
        ctx.list.quad(r.min, r.max, t, rgba, shade, page);
        return;
    }
    // Radial: a fan from the centre to the rectangle's edge, through the corners it sweeps past.
    constexpr float kTau = 6.28318530718f;
    const glm::vec2 c = rect.center(), h = rect.size() * 0.5f;
    // An empty rectangle would make uvAt divide by zero.
    if (h.x <= 0.0f || h.y <= 0.0f) return;
    static constexpr float kStart[4] = {-kTau / 4, 0.0f, kTau / 4, kTau / 2};
    const float start = kStart[((fillOrigin % 4) + 4) % 4];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTau;
    // Follows the ray from the centre to whichever edge it meets first; an axis the ray barely
    // moves along gets a huge distance, so the other one decides.
    auto edge = [&](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<float> steps = {0.0f};
    const glm::vec2 corners[4] = {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}};
    // Each corner inside the sweep needs its own step, or a triangle would cut straight across it.
    // On a square, from the top, clockwise, amount 0.5, the corners lie 45, 135, 225 and 315
    // degrees into the sweep; two are below 180, giving three triangles.
    for (auto k : corners) {
        float a = std::atan2(k.y, k.x);
        float rel = std::fmod((a - start) * dir + 2 * kTau, kTau);
        if (rel > 1e-5f && rel < sweep) steps.push_back(rel);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 f = (p - rect.min) / rect.size();
        return glm::vec2(uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y);
    };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        glm::vec2 p[3] = {c, edge(start + dir * steps[i]), edge(start + dir * steps[i + 1])};
        glm::vec2 q[3] = {uvAt(p[0]), uvAt(p[1]), uvAt(p[2])};
        ctx.list.triangle(p, q, rgba, shade, page);
    }
}

// Sprite goes by path through setSprite(); FillAmount is bound to the bare field, so drawFilled
// clamps it again.
CHOMP_COMPONENT(Image, "Image") {
    type.inherit<Graphic>()
        .property<std::string>(
            "Sprite", [](const Image& i) { return i.spritePath(); },
            [](Image& i, const std::string& p) { i.setSprite(p); })
        .field("Type", &Image::type)
        .field("FillMethod", &Image::fillMethod)
        .field("FillOrigin", &Image::fillOrigin)
        .field("FillAmount", &Image::fillAmount)
        .field("Clockwise", &Image::clockwise)
        .field("PreserveAspect", &Image::preserveAspect)
        .field("SliceBorder", &Image::sliceBorder)
        .field("SliceScale", &Image::sliceScale);
}

}  // namespace engine::ui
