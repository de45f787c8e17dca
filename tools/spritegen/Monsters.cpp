// Portraits of the nineteen monsters for the reward popup and the login calendar: a round badge with
// the monster's head in its own colours (the schemes of tools/monstergen), by body family.
#include <array>
#include <filesystem>
#include <string>

#include "Sprites.h"

namespace spritegen {

namespace {

// Paints a square badge portrait for each entry of the scheme table and saves it as a numbered
// PNG. The writer gives each scheme a new painter, and the portrait routine layers shapes on it
// from back to front, so later fills cover earlier ones. Coordinates are fractions of the canvas,
// scaled to pixels by the two small helpers.
constexpr int S = 192;
glm::vec2 U(float x, float y) {
    return {x * S, y * S};
}
float u(float v) {
    return v * S;
}

// Picks the head shape in portrait: Dog has its own branch, while Rex and Kaiju share a head and
// jaw and differ only in the crest.
enum class Family { Rex, Dog, Kaiju };

// The initialisers in kSchemes are positional, so the field order here must match the table.
struct Scheme {
    uint32_t body, belly, dark, accent;
    Family family;
};

// Body, belly, markings and accent of monsters 0..18, as make_monsters.py colours them.
constexpr std::array<Scheme, 19> kSchemes = {{
    {0x5cc84a, 0xe9f5a0, 0x2f7d2a, 0xffe14d, Family::Rex},
    {0xff8a2b, 0xffe0a6, 0xb4451a, 0xffffff, Family::Rex},
    {0xb98a5a, 0xf4dfc0, 0x6b4a2e, 0x2a2a2a, Family::Dog},
    {0x3f8cff, 0xc9e4ff, 0x1d4fb3, 0xffe14d, Family::Rex},
    {0xf0f0f0, 0xffd1dc, 0xff7aa2, 0x2a2a2a, Family::Dog},
    {0xe2403a, 0xffd07a, 0x7a1614, 0xfff27a, Family::Rex},
    {0x8c5cff, 0xe3d4ff, 0x4a24b8, 0xffe14d, Family::Dog},
    {0x2fae8e, 0xb9f2de, 0x103f3c, 0xff5a36, Family::Kaiju},
    {0xffd23a, 0xfff6c2, 0xc27a00, 0x3a2a00, Family::Rex},
    {0x4a4a55, 0xc9c9d6, 0xff9f1a, 0xff3b30, Family::Dog},
    {0xff5cb8, 0xffd6ef, 0xa01c6b, 0xffffff, Family::Rex},
    {0x546b7a, 0xaebfca, 0x4de8ff, 0x4de8ff, Family::Kaiju},
    {0x9be23a, 0xf2ffc2, 0xff6a00, 0xff6a00, Family::Rex},
    {0xe0a040, 0xfff0c8, 0x8a5a10, 0x2a2a2a, Family::Dog},
    {0x20c0e0, 0xd0f6ff, 0xffe14d, 0xffe14d, Family::Rex},
    {0x6a3fa0, 0xc8a8f0, 0xff4df0, 0xff4df0, Family::Kaiju},
    {0x303030, 0x7a7a7a, 0xff3b1f, 0xff3b1f, Family::Kaiju},
    {0xc03a2a, 0xf0b090, 0xffd23a, 0xffd23a, Family::Kaiju},
    {0x7ad0ff, 0xffffff, 0x2d6fd6, 0x2a2a2a, Family::Dog},
}};

void portrait(Painter& p, const Scheme& s) {
    // Centred 0.03 lower than the badge, so the shadow shows mainly below it.
    p.shadow(circle(U(0.5f, 0.53f), u(0.45f)), rgb(0x000000, 0.35f), u(0.04f));
    p.fill(circle(U(0.5f, 0.5f), u(0.46f)), rgb(s.dark));
    // Leaves a dark rim 0.46 - 0.42 = 0.04 of the canvas wide, about 7.7 pixels.
    p.fill(circle(U(0.5f, 0.5f), u(0.42f)), rgb(0xfff6e6));
    const glm::vec4 outline = rgb(s.dark);
    Sdf head, jaw, extra;
    if (s.family == Family::Dog) {
        head = circle(U(0.5f, 0.5f), u(0.22f));
        jaw = box(U(0.5f, 0.64f), U(0.13f, 0.08f), u(0.07f));
        extra = unite(box(U(0.3f, 0.33f), U(0.06f, 0.12f), u(0.05f), -0.4f),
                      box(U(0.7f, 0.33f), U(0.06f, 0.12f), u(0.05f), 0.4f));
    } else {
        head = box(U(0.5f, 0.47f), U(0.24f, 0.17f), u(0.12f));
        jaw = box(U(0.52f, 0.66f), U(0.2f, 0.07f), u(0.06f));
        extra = s.family == Family::Kaiju ? unite(star(U(0.36f, 0.27f), u(0.07f), u(0.03f), 3),
                                                  star(U(0.64f, 0.27f), u(0.07f), u(0.03f), 3))
                                          : unite(polygon({U(0.36f, 0.3f), U(0.42f, 0.18f), U(0.46f, 0.3f)}),
                                                  polygon({U(0.54f, 0.3f), U(0.58f, 0.18f), U(0.64f, 0.3f)}));
    }
    const Sdf whole = unite(unite(head, jaw), extra);
    // The grown silhouette goes down first; the body and crest fills then cover its middle and
    // leave an outline of 0.02 * 192 = 3.84 pixels.
    p.fill(grow(whole, u(0.02f)), outline);
    p.fill(unite(head, jaw), rgb(s.body));
    p.fill(extra, rgb(s.family == Family::Dog ? s.dark : s.accent));
    p.fill(box(U(0.52f, 0.67f), U(0.14f, 0.04f), u(0.03f)), rgb(s.belly));
    // Eyes and teeth.
    for (float x : {0.41f, 0.59f}) {
        p.fill(circle(U(x, 0.45f), u(0.055f)), rgb(0xffffff));
        // Both pupils shift right and down by 0.01, so the eyes look the same way.
        p.fill(circle(U(x + 0.01f, 0.46f), u(0.028f)), rgb(0x1a1a1a));
    }
    // Teeth start every 0.07 and are 0.035 wide, so gaps equal teeth; the last spans 0.61 to
    // 0.645. Their tips overlap the belly-coloured patch, so they must follow it.
    for (int i = 0; i < 4; ++i)
        p.fill(
            polygon({U(0.4f + i * 0.07f, 0.6f), U(0.435f + i * 0.07f, 0.6f), U(0.4175f + i * 0.07f, 0.645f)}),
            rgb(0xfffbe8));
}

}  // namespace

int writeMonsters(const std::string& dir) {
    std::filesystem::create_directories(dir);
    int written = 0;
    for (size_t id = 0; id < kSchemes.size(); ++id) {
        Painter p(S, S);
        portrait(p, kSchemes[id]);
        // The table index becomes the file number, so reordering kSchemes renames portraits. A
        // failed write is not counted, and the loop goes on.
        if (p.writePng(dir + "/dino_" + std::to_string(id) + ".png")) ++written;
    }
    return written;
}

}  // namespace spritegen
