#pragma once
// A tiny vector painter for generated sprites: shapes are signed distance functions (pixels,
// negative inside), filled with analytic anti-aliasing and blended over (straight alpha).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace spritegen {

using Sdf = std::function<float(glm::vec2)>;

class Painter {
public:
    Painter(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // Fills where the distance is below zero; `color` may vary over the picture.
    void fill(const Sdf& shape, glm::vec4 color);
    void fill(const Sdf& shape, const std::function<glm::vec4(glm::vec2)>& color);
    // A soft shadow: the shape blurred by `softness` pixels.
    void shadow(const Sdf& shape, glm::vec4 color, float softness);
    bool writePng(const std::string& path) const;

private:
    void blend(int x, int y, glm::vec4 c, float coverage);
    int w_, h_;
    std::vector<glm::vec4> px_;
};

// Shapes (pixel coordinates, y down).
Sdf circle(glm::vec2 c, float r);
Sdf box(glm::vec2 c, glm::vec2 half, float radius = 0.0f, float angle = 0.0f);
Sdf polygon(std::vector<glm::vec2> points);
Sdf segment(glm::vec2 a, glm::vec2 b, float halfWidth);
Sdf ring(glm::vec2 c, float r, float halfWidth);
Sdf star(glm::vec2 c, float outer, float inner, int points, float angle = 0.0f);
Sdf halfPlane(glm::vec2 point, glm::vec2 outward);  // inside is behind the outward normal
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf offset(Sdf a, glm::vec2 by);
Sdf grow(Sdf a, float by);

glm::vec4 rgb(uint32_t hex, float alpha = 1.0f);

}  // namespace spritegen
