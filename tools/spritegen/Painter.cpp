/*
 * Evaluates distance functions at pixel centres, turns each distance into coverage and blends the
 * colour into a float RGBA canvas that starts fully transparent. Both fills and the shadow go
 * through blend, so call order is layer order, and values become 8-bit only in writePng. Shapes
 * are closures holding copies of their parameters, so they can be nested and outlive their
 * arguments.
 */
#include "Painter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

Painter::Painter(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * height, glm::vec4(0)) {}

// x and y are not range-checked; callers loop inside the canvas. Dividing by outA keeps colour
// straight: alpha 0.5 over 0.5 gives 0.75, with the colours weighted 2:1.
void Painter::blend(int x, int y, glm::vec4 c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0f) return;
    glm::vec4& d = px_[static_cast<size_t>(y) * w_ + x];
    float outA = a + d.a * (1.0f - a);
    glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / std::max(outA, 1e-6f);
    d = glm::vec4(rgb, outA);
}

void Painter::fill(const Sdf& shape, glm::vec4 color) {
    fill(shape, [color](glm::vec2) { return color; });
}

void Painter::fill(const Sdf& shape, const std::function<glm::vec4(glm::vec2)>& color) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            float d = shape(p);
            // The edge ramp is one pixel wide: distance -0.5 is full, 0 is half, 0.5 is none. This
            // relies on distances being in pixels.
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov > 0.0f) blend(x, y, color(p), cov);
        }
}

void Painter::shadow(const Sdf& shape, glm::vec4 color, float softness) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = shape(glm::vec2(x + 0.5f, y + 0.5f));
            // The ramp spans softness pixels centred on the outline: with 8, it runs from full at
            // -4 to none at 4. The floor avoids dividing by zero.
            float t = std::clamp(0.5f - d / std::max(softness, 1e-3f), 0.0f, 1.0f);
            blend(x, y, color, t * t * (3.0f - 2.0f * t));
        }
}

bool Painter::writePng(const std::string& path) const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f));
    return stbi_write_png(path.c_str(), w_, h_, 4, out.data(), w_ * 4) != 0;
}

Sdf circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

Sdf box(glm::vec2 c, glm::vec2 half, float radius, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        // Turns the point by -angle into the box's own frame.
        d = glm::vec2(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
        // half includes the rounding: the core shrinks by radius here and the final subtraction
        // restores it.
        glm::vec2 q = glm::abs(d) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Needs at least one point, and neighbouring points must differ or dot(e, e) is zero.
Sdf polygon(std::vector<glm::vec2> v) {
    return [v](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Each edge crossed flips the sign, so either winding works. Pairing >= with < counts
            // a shared vertex once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf segment(glm::vec2 a, glm::vec2 b, float hw) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - hw;
    };
}

Sdf ring(glm::vec2 c, float r, float hw) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - hw; };
}

Sdf star(glm::vec2 c, float outer, float inner, int n, float angle) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
        // The quarter turn back starts at an outer tip pointing up, as y runs down; n = 5 steps by
        // 36 degrees.
        float a = angle - 1.5707963f + 3.14159265f * i / n;
        float r = (i % 2) ? inner : outer;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(pts);
}

Sdf halfPlane(glm::vec2 point, glm::vec2 outward) {
    glm::vec2 n = glm::normalize(outward);
    return [=](glm::vec2 p) { return glm::dot(p - point, n); };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Sdf subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside. Max can understate distance beyond corners, so
    // growing the result keeps them sharp.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Sdf offset(Sdf a, glm::vec2 by) {
    return [=](glm::vec2 p) { return a(p - by); };
}
Sdf grow(Sdf a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

// Bits above the low 24 are ignored; 0xFF8000 gives about (1, 0.502, 0).
glm::vec4 rgb(uint32_t hex, float alpha) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

}  // namespace spritegen
