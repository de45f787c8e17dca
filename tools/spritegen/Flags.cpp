// Country flags drawn as simple stripes, crosses, discs and stars: recognisable at 48 pixels,
// not exact. Named by lower-case country code; default.png is a neutral globe.
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "Sprites.h"

namespace spritegen {

namespace {

// Draws a set of country flags on small canvases and writes them out as PNG pictures. flags()
// builds a table from country code to a drawing function, and writeFlags() runs through it: a
// fresh Painter for an entry, the drawing, a thin edge on top, then the file. The drawing
// functions share a few helpers that take positions as fractions of the canvas and turn them into
// pixels through P(). Shapes are laid over one another in call order, so backgrounds must come
// before what sits on them.
constexpr int W = 96, H = 64;
constexpr float kPi = 3.14159265f;
// Turns fractions of the canvas into pixels, with y counted from the top: P(0.5, 0.5) is (48, 32).
// The two axes scale differently, so equal fractions in x and y are not equal lengths.
glm::vec2 P(float x, float y) {
    return {x * W, y * H};
}

// Takes two opposite corners as fractions, while box() wants a centre and half sizes in pixels.
// The left quarter (0, 0, 0.25, 1) becomes centre (12, 32) with half size (12, 32).
void rect(Painter& p, float x0, float y0, float x1, float y1, uint32_t c) {
    p.fill(box(P((x0 + x1) / 2, (y0 + y1) / 2), glm::vec2((x1 - x0) * W / 2, (y1 - y0) * H / 2)), rgb(c));
}
// Stacks the colours from top to bottom, with heights in proportion to w. An empty w means equal
// stripes; a given one needs an entry for every colour, since w[i] is read by the colour's index.
// Weights {2, 1, 2} add up to 5, so the edges fall at 0.4 and 0.6 of the height.
void hstripes(Painter& p, std::vector<uint32_t> c, std::vector<float> w = {}) {
    if (w.empty()) w.assign(c.size(), 1.0f);
    float total = 0;
    for (float x : w) total += x;
    float y = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        rect(p, 0, y / total, 1, (y + w[i]) / total, c[i]);
        y += w[i];
    }
}
// Equal stripes from left to right. A stripe's right edge is computed just as the next one's left
// edge, so neighbours share the same value, and the last one ends at exactly 1.
void vstripes(Painter& p, std::vector<uint32_t> c) {
    for (size_t i = 0; i < c.size(); ++i) rect(p, float(i) / c.size(), 0, float(i + 1) / c.size(), 1, c[i]);
}
// A Nordic cross: vertical bar at x (0..1 of width), bar width in height units.
void nordic(Painter& p, uint32_t bg, uint32_t cross, float width, uint32_t inner = 0, float innerWidth = 0) {
    rect(p, 0, 0, 1, 1, bg);
    float x = 0.36f, hw = width / 2;
    // Multiplying by H / W turns a share of the height into a share of the width, so both bars are
    // equally thick in pixels. A width of 0.14 gives 8.96 pixels either way. The float comes first
    // in the product, which keeps H / W from being cut to 0 as an integer division.
    rect(p, x - hw * H / W, 0, x + hw * H / W, 1, cross);
    rect(p, 0, 0.5f - hw, 1, 0.5f + hw, cross);
    // The inner cross goes over the wider one and leaves its colour showing as a border. The
    // default innerWidth of 0 gives a plain two-colour cross.
    if (innerWidth > 0) {
        float iw = innerWidth / 2;
        rect(p, x - iw * H / W, 0, x + iw * H / W, 1, inner);
        rect(p, 0, 0.5f - iw, 1, 0.5f + iw, inner);
    }
}
void disc(Painter& p, float x, float y, float r, uint32_t c) {
    p.fill(circle(P(x, y), r * H), rgb(c));
}
// A five-pointed star whose inner radius is 0.4 of the outer one. Like disc(), it measures r in
// canvas heights.
void starAt(Painter& p, float x, float y, float r, uint32_t c, float angle = 0) {
    p.fill(star(P(x, y), r * H, r * H * 0.4f, 5, angle), rgb(c));
}
// A simplified union flag in a box.
void union_(Painter& p, float x0, float y0, float x1, float y1) {
    glm::vec2 a = P(x0, y0), b = P(x1, y1);
    Sdf area = box((a + b) * 0.5f, (b - a) * 0.5f);
    // All bar widths derive from a tenth of the box's height in pixels, so the design scales with
    // the box: 6.4 for the full canvas, 3.2 for a box half as high.
    float t = (b.y - a.y) / 10.0f;
    p.fill(area, rgb(0x012169));
    // The diagonals run from corner to corner and their thick ends would stick out of the box, so
    // every layer is cut to the area. That matters where the flag fills just a corner of a larger
    // one.
    p.fill(intersect(area, unite(segment(a, b, t * 1.2f), segment({a.x, b.y}, {b.x, a.y}, t * 1.2f))),
           rgb(0xffffff));
    p.fill(intersect(area, unite(segment(a, b, t * 0.5f), segment({a.x, b.y}, {b.x, a.y}, t * 0.5f))),
           rgb(0xc8102e));
    glm::vec2 c = (a + b) * 0.5f;
    // The upright cross must follow the diagonals, because its white border has to cover them in
    // the middle. With t = 6.4 the white bar is 21.76 pixels thick and the red one after it 12.8,
    // leaving 4.48 of white on either side.
    p.fill(intersect(area, unite(box(c, {(b.x - a.x) / 2, t * 1.7f}), box(c, {t * 1.7f, (b.y - a.y) / 2}))),
           rgb(0xffffff));
    p.fill(intersect(area, unite(box(c, {(b.x - a.x) / 2, t}), box(c, {t, (b.y - a.y) / 2}))), rgb(0xc8102e));
}

using Draw = std::function<void(Painter&)>;
// The key becomes the file name without its extension. Assigning the same key twice would silently
// keep just the later drawing.
std::map<std::string, Draw> flags() {
    std::map<std::string, Draw> f;
    f["de"] = [](Painter& p) { hstripes(p, {0x000000, 0xdd0000, 0xffce00}); };
    f["ru"] = [](Painter& p) { hstripes(p, {0xffffff, 0x0039a6, 0xd52b1e}); };
    f["nl"] = [](Painter& p) { hstripes(p, {0xae1c28, 0xffffff, 0x21468b}); };
    f["at"] = [](Painter& p) { hstripes(p, {0xed2939, 0xffffff, 0xed2939}); };
    f["ua"] = [](Painter& p) { hstripes(p, {0x0057b7, 0xffd700}); };
    f["pl"] = [](Painter& p) { hstripes(p, {0xffffff, 0xdc143c}); };
    f["id"] = [](Painter& p) { hstripes(p, {0xce1126, 0xffffff}); };
    f["hu"] = [](Painter& p) { hstripes(p, {0xce2939, 0xffffff, 0x477050}); };
    // Simple stripes: more of the codes a geolocation service answers.
    f["ee"] = [](Painter& p) { hstripes(p, {0x0072ce, 0x000000, 0xffffff}); };
    f["lt"] = [](Painter& p) { hstripes(p, {0xfdb913, 0x006a44, 0xc1272d}); };
    f["lv"] = [](Painter& p) { hstripes(p, {0x9e3039, 0xffffff, 0x9e3039}, {2, 1, 2}); };
    f["bg"] = [](Painter& p) { hstripes(p, {0xffffff, 0x00966e, 0xd62612}); };
    f["lu"] = [](Painter& p) { hstripes(p, {0xed2939, 0xffffff, 0x00a1de}); };
    f["mc"] = [](Painter& p) { hstripes(p, {0xce1126, 0xffffff}); };
    f["ye"] = [](Painter& p) { hstripes(p, {0xce1126, 0xffffff, 0x000000}); };
    f["am"] = [](Painter& p) { hstripes(p, {0xd90012, 0x0033a0, 0xf2a800}); };
    f["bo"] = [](Painter& p) { hstripes(p, {0xd52b1e, 0xf9e300, 0x007934}); };
    f["ga"] = [](Painter& p) { hstripes(p, {0x009e60, 0xfcd116, 0x3a75c4}); };
    f["sl"] = [](Painter& p) { hstripes(p, {0x1eb53a, 0xffffff, 0x0072c6}); };
    f["mu"] = [](Painter& p) { hstripes(p, {0xea2839, 0x1a206d, 0xffd500, 0x00a551}); };
    f["cr"] = [](Painter& p) {
        hstripes(p, {0x002b7f, 0xffffff, 0xce1126, 0xffffff, 0x002b7f}, {1, 1, 2, 1, 1});
    };
    f["bw"] = [](Painter& p) {
        // The weights add up to 24, so on 64 pixels the stripes are 24, 2.67, 10.67, 2.67 and 24
        // high.
        hstripes(p, {0x75aadb, 0xffffff, 0x000000, 0xffffff, 0x75aadb}, {9, 1, 4, 1, 9});
    };
    f["ro"] = [](Painter& p) { vstripes(p, {0x002b7f, 0xfcd116, 0xce1126}); };
    f["td"] = [](Painter& p) { vstripes(p, {0x002664, 0xfecb00, 0xc60c30}); };
    f["ci"] = [](Painter& p) { vstripes(p, {0xf77f00, 0xffffff, 0x009e60}); };
    f["ml"] = [](Painter& p) { vstripes(p, {0x14b53a, 0xfcd116, 0xce1126}); };
    f["gn"] = [](Painter& p) { vstripes(p, {0xce1126, 0xfcd116, 0x009460}); };
    // The cross widths 0.3 and 0.17 leave a border of 0.065 of the height, about 4.2 pixels, on
    // both sides of the inner cross.
    f["fo"] = [](Painter& p) { nordic(p, 0xffffff, 0x0065bd, 0.3f, 0xef303e, 0.17f); };
    f["ax"] = [](Painter& p) { nordic(p, 0x0064ad, 0xffd300, 0.3f, 0xda0e15, 0.14f); };
    f["eg"] = [](Painter& p) {
        hstripes(p, {0xce1126, 0xffffff, 0x000000});
        disc(p, 0.5f, 0.5f, 0.1f, 0xc09300);
    };
    f["th"] = [](Painter& p) {
        hstripes(p, {0xa51931, 0xf4f5f8, 0x2d2a4a, 0xf4f5f8, 0xa51931}, {1, 1, 2, 1, 1});
    };
    f["ar"] = [](Painter& p) {
        hstripes(p, {0x74acdf, 0xffffff, 0x74acdf});
        disc(p, 0.5f, 0.5f, 0.11f, 0xf6b40e);
    };
    f["es"] = [](Painter& p) { hstripes(p, {0xaa151b, 0xf1bf00, 0xaa151b}, {1, 2, 1}); };
    f["co"] = [](Painter& p) { hstripes(p, {0xfcd116, 0x003893, 0xce1126}, {2, 1, 1}); };
    f["fr"] = [](Painter& p) { vstripes(p, {0x0055a4, 0xffffff, 0xef4135}); };
    f["it"] = [](Painter& p) { vstripes(p, {0x009246, 0xffffff, 0xce2b37}); };
    f["ie"] = [](Painter& p) { vstripes(p, {0x169b62, 0xffffff, 0xff883e}); };
    f["be"] = [](Painter& p) { vstripes(p, {0x000000, 0xfdda24, 0xef3340}); };
    f["ng"] = [](Painter& p) { vstripes(p, {0x008751, 0xffffff, 0x008751}); };
    f["mx"] = [](Painter& p) {
        vstripes(p, {0x006847, 0xffffff, 0xce1126});
        disc(p, 0.5f, 0.5f, 0.12f, 0x8c5a2b);
    };
    f["pe"] = [](Painter& p) { vstripes(p, {0xd91023, 0xffffff, 0xd91023}); };
    f["ca"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xffffff);
        rect(p, 0, 0, 0.25f, 1, 0xd80621);
        rect(p, 0.75f, 0, 1, 1, 0xd80621);
        starAt(p, 0.5f, 0.52f, 0.26f, 0xd80621);
    };
    f["pt"] = [](Painter& p) {
        rect(p, 0, 0, 0.4f, 1, 0x006600);
        rect(p, 0.4f, 0, 1, 1, 0xff0000);
        // Centred at x = 0.4, on the seam between the two fields. The smaller white disc drawn
        // next leaves a yellow ring 5.12 pixels wide.
        disc(p, 0.4f, 0.5f, 0.18f, 0xffcc00);
        disc(p, 0.4f, 0.5f, 0.1f, 0xffffff);
    };
    f["ch"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xda291c);
        // The second arm swaps the two half sizes of the first, in pixels, so the cross is
        // symmetric although the canvas is not square.
        p.fill(unite(box(P(0.5f, 0.5f), {W * 0.06f, H * 0.3f}), box(P(0.5f, 0.5f), {H * 0.3f, W * 0.06f})),
               rgb(0xffffff));
    };
    f["se"] = [](Painter& p) { nordic(p, 0x006aa7, 0xfecc00, 0.2f); };
    f["dk"] = [](Painter& p) { nordic(p, 0xc8102e, 0xffffff, 0.14f); };
    f["fi"] = [](Painter& p) { nordic(p, 0xffffff, 0x002f6c, 0.26f); };
    f["no"] = [](Painter& p) { nordic(p, 0xba0c2f, 0xffffff, 0.26f, 0x00205b, 0.13f); };
    f["is"] = [](Painter& p) { nordic(p, 0x02529c, 0xffffff, 0.26f, 0xdc1e35, 0.13f); };
    f["gb"] = [](Painter& p) { union_(p, 0, 0, 1, 1); };
    f["au"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0x012169);
        union_(p, 0, 0, 0.5f, 0.5f);
        starAt(p, 0.25f, 0.76f, 0.12f, 0xffffff);
        for (auto s : {glm::vec2(0.75f, 0.25f), glm::vec2(0.64f, 0.5f), glm::vec2(0.86f, 0.45f),
                       glm::vec2(0.75f, 0.8f)})
            starAt(p, s.x, s.y, 0.07f, 0xffffff);
    };
    f["nz"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0x012169);
        union_(p, 0, 0, 0.5f, 0.5f);
        for (auto s : {glm::vec2(0.75f, 0.22f), glm::vec2(0.65f, 0.48f), glm::vec2(0.86f, 0.42f),
                       glm::vec2(0.75f, 0.8f)}) {
            // The white star goes first and the smaller red one on top, which leaves a white
            // outline.
            starAt(p, s.x, s.y, 0.09f, 0xffffff);
            starAt(p, s.x, s.y, 0.06f, 0xc8102e);
        }
    };
    f["us"] = [](Painter& p) {
        std::vector<uint32_t> c;
        // Even stripes are red, so with an odd count of 13 both the top and the bottom stripe are
        // red.
        for (int i = 0; i < 13; ++i) c.push_back(i % 2 ? 0xffffff : 0xb22234);
        hstripes(p, c);
        // Ends at 7/13 of the height, exactly on the lower edge of the seventh stripe.
        rect(p, 0, 0, 0.42f, 7.0f / 13.0f, 0x3c3b6e);
        // Rows alternate between six and five dots. Odd rows shift by 0.034, half the 0.068
        // spacing, so their dots sit between those of the rows above and below.
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 6 - (r % 2); ++k)
                disc(p, 0.04f + k * 0.068f + (r % 2) * 0.034f, 0.06f + r * 0.1f, 0.022f, 0xffffff);
    };
    f["jp"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xffffff);
        disc(p, 0.5f, 0.5f, 0.3f, 0xbc002d);
    };
    f["kr"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xffffff);
        // Two half planes through the centre with opposite normals split the same circle, so the
        // red and blue halves meet along one slanted line.
        p.fill(intersect(circle(P(0.5f, 0.5f), H * 0.25f), halfPlane(P(0.5f, 0.5f), {0.55f, 1})),
               rgb(0xcd2e3a));
        p.fill(intersect(circle(P(0.5f, 0.5f), H * 0.25f), halfPlane(P(0.5f, 0.5f), {-0.55f, -1})),
               rgb(0x0047a0));
        // The comparison is true for the top left and bottom right corners, which tilt by -0.98,
        // and false for the other two, which tilt by 0.98. Diagonally opposite bars are therefore
        // parallel.
        for (auto c :
             {glm::vec2(0.2f, 0.22f), glm::vec2(0.8f, 0.22f), glm::vec2(0.2f, 0.78f), glm::vec2(0.8f, 0.78f)})
            p.fill(box(P(c.x, c.y), {W * 0.06f, H * 0.09f}, 0, (c.x < 0.5f) == (c.y < 0.5f) ? -0.98f : 0.98f),
                   rgb(0x000000));
    };
    f["cn"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xde2910);
        starAt(p, 0.17f, 0.27f, 0.16f, 0xffde00);
        for (auto s :
             {glm::vec2(0.33f, 0.1f), glm::vec2(0.4f, 0.2f), glm::vec2(0.4f, 0.35f), glm::vec2(0.33f, 0.45f)})
            starAt(p, s.x, s.y, 0.055f, 0xffde00, 0.4f);
    };
    f["vn"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xda251d);
        starAt(p, 0.5f, 0.52f, 0.3f, 0xffff00);
    };
    f["tr"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xe30a17);
        // A crescent is a circle minus a smaller one moved to the right. The outer circle spans x
        // from 20.48 to 52.48 pixels and the cut from 28.48 to 54.08, so the left side is 8 pixels
        // thick and the right side is open.
        p.fill(subtract(circle(P(0.38f, 0.5f), H * 0.25f), circle(P(0.43f, 0.5f), H * 0.2f)), rgb(0xffffff));
        starAt(p, 0.6f, 0.5f, 0.11f, 0xffffff, -0.3f);
    };
    f["gr"] = [](Painter& p) {
        std::vector<uint32_t> c;
        for (int i = 0; i < 9; ++i) c.push_back(i % 2 ? 0xffffff : 0x0d5eaf);
        hstripes(p, c);
        // Five of the nine stripes high and 0.37 wide, which comes to about 35.5 pixels both ways,
        // a near square.
        rect(p, 0, 0, 0.37f, 5.0f / 9.0f, 0x0d5eaf);
        // The middle fifth of the square's width, about 7.1 pixels, the same as one stripe's
        // height, so both arms of the cross match.
        rect(p, 0.148f, 0, 0.222f, 5.0f / 9.0f, 0xffffff);
        rect(p, 0, 2.0f / 9.0f, 0.37f, 3.0f / 9.0f, 0xffffff);
    };
    f["in"] = [](Painter& p) {
        hstripes(p, {0xff9933, 0xffffff, 0x138808});
        p.fill(ring(P(0.5f, 0.5f), H * 0.12f, H * 0.02f), rgb(0x000080));
        disc(p, 0.5f, 0.5f, 0.03f, 0x000080);
    };
    f["br"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0x009c3b);
        p.fill(polygon({P(0.5f, 0.1f), P(0.92f, 0.5f), P(0.5f, 0.9f), P(0.08f, 0.5f)}), rgb(0xffdf00));
        disc(p, 0.5f, 0.5f, 0.22f, 0x002776);
        // The band is part of a much larger ring, cut to the very circle of the blue disc. A
        // change to the disc's centre or radius must be made here too.
        p.fill(intersect(ring(P(0.45f, 0.75f), H * 0.42f, H * 0.03f), circle(P(0.5f, 0.5f), H * 0.22f)),
               rgb(0xffffff));
    };
    f["za"] = [](Painter& p) {
        hstripes(p, {0xde3831, 0xffffff, 0x002395});
        // White Y shape first, then a narrower green one on the same lines, so white borders the
        // arms where they cross the red and blue stripes. The bar reaches x = 1.01, just past the
        // right edge, to leave no gap there.
        p.fill(unite(unite(segment(P(0, 0), P(0.42f, 0.5f), H * 0.16f),
                           segment(P(0, 1), P(0.42f, 0.5f), H * 0.16f)),
                     box(P(0.71f, 0.5f), {W * 0.3f, H * 0.1f})),
               rgb(0xffffff));
        p.fill(unite(unite(segment(P(0, 0), P(0.42f, 0.5f), H * 0.1f),
                           segment(P(0, 1), P(0.42f, 0.5f), H * 0.1f)),
                     box(P(0.71f, 0.5f), {W * 0.3f, H * 0.065f})),
               rgb(0x007a4d));
        // Laid over the start of the Y's arms; the smaller black triangle then leaves a yellow
        // border along its slanted sides.
        p.fill(polygon({P(0, 0.15f), P(0.3f, 0.5f), P(0, 0.85f)}), rgb(0xffb612));
        p.fill(polygon({P(0, 0.24f), P(0.23f, 0.5f), P(0, 0.76f)}), rgb(0x000000));
    };
    f["sa"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0x006c35);
        p.fill(box(P(0.5f, 0.45f), {W * 0.3f, H * 0.05f}, H * 0.03f), rgb(0xffffff));
        p.fill(box(P(0.5f, 0.68f), {W * 0.25f, H * 0.025f}), rgb(0xffffff));
    };
    f["ae"] = [](Painter& p) {
        hstripes(p, {0x00732f, 0xffffff, 0x000000});
        rect(p, 0, 0, 0.25f, 1, 0xff0000);
    };
    f["ph"] = [](Painter& p) {
        hstripes(p, {0x0038a8, 0xce1126});
        p.fill(polygon({P(0, 0), P(0.45f, 0.5f), P(0, 1)}), rgb(0xffffff));
        disc(p, 0.15f, 0.5f, 0.08f, 0xfcd116);
    };
    f["my"] = [](Painter& p) {
        std::vector<uint32_t> c;
        for (int i = 0; i < 14; ++i) c.push_back(i % 2 ? 0xffffff : 0xcc0001);
        hstripes(p, c);
        rect(p, 0, 0, 0.5f, 8.0f / 14.0f, 0x010066);
        p.fill(subtract(circle(P(0.2f, 0.29f), H * 0.19f), circle(P(0.245f, 0.29f), H * 0.16f)),
               rgb(0xffcc00));
        starAt(p, 0.37f, 0.29f, 0.1f, 0xffcc00);
    };
    f["sg"] = [](Painter& p) {
        hstripes(p, {0xef3340, 0xffffff});
        p.fill(subtract(circle(P(0.17f, 0.25f), H * 0.16f), circle(P(0.21f, 0.25f), H * 0.14f)),
               rgb(0xffffff));
        for (int i = 0; i < 5; ++i) {
            // Starts at the top and goes round in steps of 72 degrees. The radii 0.06 of the width
            // and 0.09 of the height are both 5.76 pixels, so the stars stand on a true circle.
            float a = -kPi / 2 + i * 2 * kPi / 5;
            starAt(p, 0.29f + std::cos(a) * 0.06f, 0.25f + std::sin(a) * 0.09f, 0.04f, 0xffffff);
        }
    };
    f["cz"] = [](Painter& p) {
        hstripes(p, {0xffffff, 0xd7141a});
        p.fill(polygon({P(0, 0), P(0.5f, 0.5f), P(0, 1)}), rgb(0x11457e));
    };
    f["il"] = [](Painter& p) {
        rect(p, 0, 0, 1, 1, 0xffffff);
        rect(p, 0, 0.1f, 1, 0.22f, 0x0038b8);
        rect(p, 0, 0.78f, 1, 0.9f, 0x0038b8);
        // A smaller star cut from a larger one leaves an outline. The inner radius is about 0.57
        // of the outer in both, which makes the edges of a six-pointed star nearly straight, like
        // two overlapping triangles.
        p.fill(subtract(star(P(0.5f, 0.5f), H * 0.2f, H * 0.115f, 6),
                        star(P(0.5f, 0.5f), H * 0.15f, H * 0.085f, 6)),
               rgb(0x0038b8));
    };
    f["default"] = [](Painter& p) {
        p.fill(box(P(0.5f, 0.5f), {W * 0.5f, H * 0.5f}),
               [](glm::vec2 q) { return glm::mix(rgb(0x6fb7ff), rgb(0x3d7fd6), q.y / H); });
        glm::vec2 c = P(0.5f, 0.5f);
        float r = H * 0.32f, w = H * 0.035f;
        Sdf globe = unite(ring(c, r, w), segment(c - glm::vec2(0, r), c + glm::vec2(0, r), w));
        globe = unite(globe, segment(c - glm::vec2(r, 0), c + glm::vec2(r, 0), w));
        // Meridians as squashed rings.
        Sdf meridian = [c, r, w](glm::vec2 q) {
            // Dividing x by 0.5 doubles it, so a circle in this stretched space is half as wide on
            // the canvas: it crosses the middle line r / 2, or 10.24 pixels, from the centre.
            glm::vec2 d = (q - c) / glm::vec2(0.5f, 1.0f);
            // The half width is doubled and the result halved to undo the stretch. At the sides
            // the line is as thick as the others; at the top and bottom, where nothing was
            // stretched, it comes out twice as thick.
            return (std::abs(glm::length(d) - r) - w / 0.5f) * 0.5f;
        };
        // Cutting at r + w, the outer edge of the globe's ring, trims the thick ends of the
        // meridian that would stick out.
        p.fill(intersect(unite(globe, meridian), circle(c, r + w)), rgb(0xffffff, 0.95f));
    };
    return f;
}

}  // namespace

int writeFlags(const std::string& dir) {
    std::filesystem::create_directories(dir);
    int written = 0;
    for (auto& [code, draw] : flags()) {
        Painter p(W, H);
        draw(p);
        // A hairline edge keeps white flags visible on white panels.
        p.fill(subtract(box(P(0.5f, 0.5f), {W * 0.5f, H * 0.5f}),
                        box(P(0.5f, 0.5f), {W * 0.5f - 1, H * 0.5f - 1})),
               rgb(0x000000, 0.25f));
        // A failed write is left out of the count and the loop goes on, so a caller can notice it
        // by comparing numbers.
        if (p.writePng(dir + "/" + code + ".png")) ++written;
    }
    return written;
}

}  // namespace spritegen
