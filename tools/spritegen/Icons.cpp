// The round icons and the UI pieces (panels, buttons, bars) of the game.
#include <cmath>
#include <filesystem>
#include <map>

#include "Sprites.h"

namespace spritegen {

namespace {

// Draws the game's round icons and its tintable interface pieces and saves them as PNG files.
// Icons come from a table of name and drawing function; most lay a coloured disc first and then
// put a symbol with its own shadow on it. Icon shapes are given as fractions of a square canvas
// and converted by U() and u(), while the interface pieces use pixels directly, because their
// measures must fit the slice borders. writeIcons() creates the folders, runs both groups and adds
// up the files written.
constexpr int S = 128;
constexpr float kPi = 3.14159265f;
// Fractions to pixels, used for points as well as for half sizes and offsets. The canvas is
// square, so both axes scale alike: U(0.5, 0.25) is (64, 32).
glm::vec2 U(float x, float y) {
    return {x * S, y * S};
}
// The same scale for single lengths such as radii and line widths: 0.05 is 6.4 pixels.
float u(float v) {
    return v * S;
}

const glm::vec4 kWhite = rgb(0xffffff);

// A glossy disc: the icon's colour, lighter at the top, with a darker rim.
void disc(Painter& p, uint32_t color, uint32_t rim) {
    // Centred 0.03 below the disc and painted first, so what remains visible of it lies mostly
    // under the lower edge.
    p.shadow(circle(U(0.5f, 0.53f), u(0.455f)), rgb(0x000000, 0.35f), u(0.05f));
    p.fill(circle(U(0.5f, 0.5f), u(0.46f)), rgb(rim));
    glm::vec4 top = glm::mix(rgb(color), kWhite, 0.28f), bottom = rgb(color);
    // The face is smaller than the rim circle beneath it, 0.41 against 0.46, which leaves 6.4
    // pixels of rim. The blend runs over the whole canvas height, so the face, from 0.09 to 0.91,
    // shows neither end colour in full.
    p.fill(circle(U(0.5f, 0.5f), u(0.41f)), [=](glm::vec2 q) { return glm::mix(top, bottom, q.y / S); });
    // The shine on the upper half.
    p.fill(intersect(circle(U(0.5f, 0.5f), u(0.37f)), circle(U(0.5f, 0.05f), u(0.42f))),
           rgb(0xffffff, 0.16f));
}

// A white symbol with a soft shadow under it.
void symbol(Painter& p, const Sdf& s, glm::vec4 color = kWhite) {
    // The shadow is the symbol's own shape moved down by 3.2 pixels, so holes cut into the symbol
    // show in it too. Parts that belong together should be united first; separate calls would drop
    // a shadow on the earlier part.
    p.shadow(offset(s, U(0.0f, 0.025f)), rgb(0x000000, 0.3f), u(0.02f));
    p.fill(s, color);
}

// Angles are compared with the result of atan2, so from and to must lie between -pi and pi with
// from no larger than to. An arc crossing the leftward direction, where the angle jumps from pi to
// -pi, cannot be given in one call.
Sdf arc(glm::vec2 c, float r, float hw, float from, float to) {
    // The ring between two angles (radians, 0 = right, clockwise on screen since y runs down).
    Sdf ringSdf = ring(c, r, hw);
    // The directions of the two ends; times r and added to c they give the centres of the round
    // caps.
    glm::vec2 a(std::cos(from), std::sin(from)), b(std::cos(to), std::sin(to));
    // Captures by value, as the returned function is used after the arguments and ringSdf have
    // gone out of scope.
    return [=](glm::vec2 q) {
        glm::vec2 d = q - c;
        float ang = std::atan2(d.y, d.x);
        if (ang >= from && ang <= to) return ringSdf(q);
        // Past the ends: the distance to the nearer cap.
        float da = glm::length(q - (c + a * r)) - hw, db = glm::length(q - (c + b * r)) - hw;
        return std::min(da, db);
    };
}

using Draw = void (*)(Painter&);
// The table is built on the first call and kept, so the reference stays valid. Draw is a plain
// function pointer, which means the lambdas here must not capture anything. The key becomes the
// file name.
const std::map<std::string, Draw>& icons() {
    static const std::map<std::string, Draw> m = {
        {"meat",
         [](Painter& p) {
             disc(p, 0xffb347, 0xc46a1b);
             Sdf bone = unite(segment(U(0.36f, 0.64f), U(0.25f, 0.75f), u(0.045f)),
                              unite(circle(U(0.22f, 0.71f), u(0.05f)), circle(U(0.29f, 0.79f), u(0.05f))));
             symbol(p, bone, rgb(0xfff4e0));
             // The corner radius equals the shorter half size, 0.15, so the short ends are fully
             // round. The last argument turns the shape by about 45 degrees.
             Sdf meat = box(U(0.55f, 0.45f), U(0.2f, 0.15f), u(0.15f), -0.785f);
             symbol(p, meat, rgb(0xb5322a));
             p.fill(box(U(0.6f, 0.4f), U(0.09f, 0.04f), u(0.04f), -0.785f), rgb(0xe2574c));
         }},
        {"coin",
         [](Painter& p) {
             disc(p, 0xffcf33, 0xc99400);
             p.fill(ring(U(0.5f, 0.5f), u(0.31f), u(0.025f)), rgb(0xe0a800));
             symbol(p, star(U(0.5f, 0.51f), u(0.2f), u(0.09f), 5), rgb(0xfff3b0));
         }},
        {"lock",
         [](Painter& p) {
             disc(p, 0x7d8fa8, 0x4f5d72);
             Sdf shackle =
                 intersect(ring(U(0.5f, 0.42f), u(0.14f), u(0.04f)), halfPlane(U(0.5f, 0.47f), {0, 1}));
             // The legs stand at 0.5 plus and minus 0.14, the ring's radius, and share its half
             // width of 0.04, so they carry on the shackle without a step. They end at 0.55,
             // inside the body that starts at 0.46.
             Sdf legs = unite(box(U(0.36f, 0.49f), U(0.04f, 0.06f)), box(U(0.64f, 0.49f), U(0.04f, 0.06f)));
             Sdf body = box(U(0.5f, 0.62f), U(0.22f, 0.16f), u(0.05f));
             Sdf hole = unite(circle(U(0.5f, 0.59f), u(0.045f)), box(U(0.5f, 0.66f), U(0.02f, 0.05f)));
             // The keyhole is subtracted, not painted, so the disc shows through it.
             symbol(p, unite(unite(shackle, legs), subtract(body, hole)));
         }},
        {"star",
         [](Painter& p) {
             disc(p, 0xffc21a, 0xc98a00);
             symbol(p, grow(star(U(0.5f, 0.53f), u(0.27f), u(0.12f), 5), u(0.01f)));
         }},
        {"crown",
         [](Painter& p) {
             disc(p, 0x8e5cd9, 0x5d3599);
             Sdf top = polygon({U(0.24f, 0.66f), U(0.2f, 0.34f), U(0.36f, 0.48f), U(0.5f, 0.28f),
                                U(0.64f, 0.48f), U(0.8f, 0.34f), U(0.76f, 0.66f)});
             Sdf band = box(U(0.5f, 0.7f), U(0.26f, 0.05f), u(0.02f));
             Sdf gems = unite(circle(U(0.2f, 0.32f), u(0.04f)),
                              unite(circle(U(0.5f, 0.26f), u(0.045f)), circle(U(0.8f, 0.32f), u(0.04f))));
             // Points, band and tips are united before drawing, so they get one common shadow. The
             // red gem afterwards is a plain fill without one.
             symbol(p, unite(unite(top, band), gems), rgb(0xffd54a));
             p.fill(circle(U(0.5f, 0.56f), u(0.04f)), rgb(0xe2364b));
         }},
        {"skull",
         [](Painter& p) {
             disc(p, 0x4a4f5c, 0x2a2d35);
             Sdf head =
                 unite(circle(U(0.5f, 0.44f), u(0.22f)), box(U(0.5f, 0.64f), U(0.13f, 0.1f), u(0.04f)));
             Sdf eyes = unite(circle(U(0.41f, 0.47f), u(0.065f)), circle(U(0.59f, 0.47f), u(0.065f)));
             Sdf nose = polygon({U(0.5f, 0.55f), U(0.47f, 0.61f), U(0.53f, 0.61f)});
             // The slots reach down to 0.745 while the jaw ends at 0.74, so they are open at the
             // bottom and split the edge into teeth.
             Sdf teeth =
                 unite(box(U(0.45f, 0.7f), U(0.012f, 0.045f)), box(U(0.55f, 0.7f), U(0.012f, 0.045f)));
             symbol(p, subtract(subtract(subtract(head, eyes), nose), teeth));
         }},
        {"heart",
         [](Painter& p) {
             disc(p, 0xff5a7a, 0xc22d4d);
             // The triangle's upper corners, at 0.265 and 0.735, lie close to the outer sides of
             // the two circles at that height, which keeps the outline nearly smooth where they
             // join.
             Sdf h = unite(unite(circle(U(0.39f, 0.42f), u(0.13f)), circle(U(0.61f, 0.42f), u(0.13f))),
                           polygon({U(0.265f, 0.47f), U(0.735f, 0.47f), U(0.5f, 0.74f)}));
             symbol(p, h);
         }},
        {"bolt",
         [](Painter& p) {
             disc(p, 0x3b8cff, 0x1f5fc2);
             symbol(p,
                    polygon({U(0.56f, 0.2f), U(0.32f, 0.55f), U(0.48f, 0.55f), U(0.42f, 0.8f),
                             U(0.68f, 0.43f), U(0.52f, 0.43f)}),
                    rgb(0xffe14a));
         }},
        {"shield",
         [](Painter& p) {
             disc(p, 0x3fb56b, 0x23804a);
             // Flat shoulders, straight sides, then curves meeting in a point.
             std::vector<glm::vec2> pts = {U(0.5f, 0.22f), U(0.72f, 0.29f), U(0.72f, 0.5f)};
             // A quadratic Bezier curve from a to b, pulled towards c: t = 0 gives a and t = 1
             // gives b. On the right side, t = 0.5 gives (0.655, 0.675).
             auto quad = [](glm::vec2 a, glm::vec2 c, glm::vec2 b, float t) {
                 return a * (1 - t) * (1 - t) + c * 2.0f * t * (1 - t) + b * t * t;
             };
             // Starts at 1 because the curve's first point is already in the list; starting at 0
             // would add it twice. The next loop does the same with the tip at (0.5, 0.8).
             for (int i = 1; i <= 10; ++i)
                 pts.push_back(quad(U(0.72f, 0.5f), U(0.7f, 0.7f), U(0.5f, 0.8f), i / 10.0f));
             for (int i = 1; i <= 10; ++i)
                 pts.push_back(quad(U(0.5f, 0.8f), U(0.3f, 0.7f), U(0.28f, 0.5f), i / 10.0f));
             // The left shoulder mirrors the right one at 0.72. The points run round the outline
             // in order, which the polygon depends on.
             pts.push_back(U(0.28f, 0.29f));
             Sdf s = polygon(pts);
             symbol(p, s);
             // Tints one side of the vertical centre line. Intersecting with the shield itself
             // keeps the tint inside its outline.
             p.fill(intersect(s, halfPlane(U(0.5f, 0.0f), {-1, 0})), rgb(0xd8f5e2));
         }},
        {"play",
         [](Painter& p) {
             disc(p, 0x3fcf5e, 0x24913d);
             symbol(p, grow(polygon({U(0.4f, 0.3f), U(0.72f, 0.5f), U(0.4f, 0.7f)}), u(0.03f)));
         }},
        {"pause",
         [](Painter& p) {
             disc(p, 0xff9f2e, 0xc46b0a);
             symbol(p, unite(box(U(0.4f, 0.5f), U(0.06f, 0.19f), u(0.03f)),
                             box(U(0.6f, 0.5f), U(0.06f, 0.19f), u(0.03f))));
         }},
        {"settings",
         [](Painter& p) {
             disc(p, 0x8a94a6, 0x596273);
             Sdf gear = circle(U(0.5f, 0.5f), u(0.19f));
             for (int i = 0; i < 8; ++i) {
                 float a = i * kPi / 4;
                 // Turning the tooth by the same angle that places it makes it point outwards. It
                 // covers 0.16 to 0.28 from the centre and the body reaches 0.19, so they overlap
                 // and leave no gap.
                 gear = unite(gear, box(U(0.5f, 0.5f) + glm::vec2(std::cos(a), std::sin(a)) * u(0.22f),
                                        U(0.06f, 0.05f), u(0.015f), a));
             }
             // The hole is cut after all the teeth have been joined on, and the disc shows through
             // it.
             symbol(p, subtract(gear, circle(U(0.5f, 0.5f), u(0.08f))));
         }},
        {"sound",
         [](Painter& p) {
             disc(p, 0x20b2aa, 0x137a74);
             Sdf speaker = polygon({U(0.24f, 0.42f), U(0.34f, 0.42f), U(0.48f, 0.3f), U(0.48f, 0.7f),
                                    U(0.34f, 0.58f), U(0.24f, 0.58f)});
             // Both waves share one centre and open about 52 degrees above and below the rightward
             // direction, so they look like one sound spreading out.
             Sdf waves = unite(arc(U(0.47f, 0.5f), u(0.12f), u(0.03f), -0.9f, 0.9f),
                               arc(U(0.47f, 0.5f), u(0.23f), u(0.03f), -0.9f, 0.9f));
             symbol(p, unite(grow(speaker, u(0.01f)), waves));
         }},
        {"music",
         [](Painter& p) {
             disc(p, 0xa35ce0, 0x6e34a3);
             Sdf heads = unite(box(U(0.36f, 0.68f), U(0.085f, 0.06f), u(0.06f), -0.35f),
                               box(U(0.64f, 0.62f), U(0.085f, 0.06f), u(0.06f), -0.35f));
             Sdf stems =
                 unite(box(U(0.435f, 0.46f), U(0.022f, 0.22f)), box(U(0.715f, 0.4f), U(0.022f, 0.22f)));
             // The beam's corners are taken from the stems: 0.435 - 0.022 = 0.413 on the left,
             // 0.715 + 0.022 = 0.737 on the right, and the stem tops at 0.24 and 0.18. Moving a
             // stem means moving these too.
             Sdf beam = polygon({U(0.413f, 0.24f), U(0.737f, 0.18f), U(0.737f, 0.28f), U(0.413f, 0.34f)});
             symbol(p, unite(unite(heads, stems), beam));
         }},
        {"vibration",
         [](Painter& p) {
             disc(p, 0x3ec6ff, 0x1b8fc2);
             // The screen is cut out slightly above the middle, leaving 0.05 of the case at the
             // top and 0.09 at the bottom.
             Sdf phone = subtract(box(U(0.5f, 0.5f), U(0.13f, 0.22f), u(0.04f)),
                                  box(U(0.5f, 0.48f), U(0.09f, 0.15f), u(0.01f)));
             Sdf left = unite(segment(U(0.27f, 0.38f), U(0.22f, 0.46f), u(0.025f)),
                              unite(segment(U(0.22f, 0.46f), U(0.27f, 0.54f), u(0.025f)),
                                    segment(U(0.27f, 0.54f), U(0.22f, 0.62f), u(0.025f))));
             // The left zigzag mirrored about x = 0.5: 0.27 becomes 0.73 and 0.22 becomes 0.78.
             Sdf right = unite(segment(U(0.73f, 0.38f), U(0.78f, 0.46f), u(0.025f)),
                               unite(segment(U(0.78f, 0.46f), U(0.73f, 0.54f), u(0.025f)),
                                     segment(U(0.73f, 0.54f), U(0.78f, 0.62f), u(0.025f))));
             symbol(p, unite(phone, unite(left, right)));
         }},
        {"close",
         [](Painter& p) {
             disc(p, 0xf0483e, 0xb0241c);
             symbol(p, unite(segment(U(0.35f, 0.35f), U(0.65f, 0.65f), u(0.055f)),
                             segment(U(0.65f, 0.35f), U(0.35f, 0.65f), u(0.055f))));
         }},
        {"tick",
         [](Painter& p) {
             disc(p, 0x3fcf5e, 0x24913d);
             symbol(p, unite(segment(U(0.3f, 0.52f), U(0.44f, 0.66f), u(0.06f)),
                             segment(U(0.44f, 0.66f), U(0.72f, 0.36f), u(0.06f))));
         }},
        {"video",
         [](Painter& p) {
             disc(p, 0x8e5cd9, 0x5d3599);
             Sdf screen = box(U(0.44f, 0.5f), U(0.18f, 0.14f), u(0.04f));
             Sdf lens = polygon({U(0.62f, 0.5f), U(0.78f, 0.38f), U(0.78f, 0.62f)});
             symbol(p, unite(screen, lens));
             // Repeats the disc's base colour so that the triangle looks like a hole in the
             // screen. The two values need changing together.
             p.fill(polygon({U(0.39f, 0.42f), U(0.52f, 0.5f), U(0.39f, 0.58f)}), rgb(0x8e5cd9));
         }},
        {"gift",
         [](Painter& p) {
             disc(p, 0xff5a7a, 0xc22d4d);
             Sdf boxShape = unite(box(U(0.5f, 0.6f), U(0.2f, 0.15f), u(0.02f)),
                                  box(U(0.5f, 0.42f), U(0.24f, 0.06f), u(0.02f)));
             Sdf bow = unite(circle(U(0.42f, 0.3f), u(0.07f)), circle(U(0.58f, 0.3f), u(0.07f)));
             symbol(p, unite(boxShape, bow));
             // The ribbon runs from 0.35 to 0.75, over the full height of lid and box, and is
             // drawn last to lie on top of both.
             p.fill(box(U(0.5f, 0.55f), U(0.035f, 0.2f)), rgb(0xffd54a));
         }},
        {"quest",
         [](Painter& p) {
             disc(p, 0xffb347, 0xc46a1b);
             Sdf sheet = box(U(0.5f, 0.5f), U(0.18f, 0.24f), u(0.03f));
             symbol(p, sheet, rgb(0xfff4e0));
             for (int i = 0; i < 3; ++i) {
                 const float y = 0.38f + i * 0.12f;
                 p.fill(circle(U(0.4f, y), u(0.025f)), rgb(0x3fcf5e));
                 p.fill(box(U(0.55f, y), U(0.09f, 0.018f), u(0.01f)), rgb(0xc46a1b));
             }
         }},
        {"shop",
         [](Painter& p) {
             disc(p, 0x20b2aa, 0x137a74);
             Sdf bag = box(U(0.5f, 0.58f), U(0.2f, 0.17f), u(0.04f));
             // The half ring is centred at 0.41, exactly the bag's top edge (0.58 - 0.17), so both
             // its ends land on the bag.
             Sdf handle =
                 intersect(ring(U(0.5f, 0.41f), u(0.1f), u(0.03f)), halfPlane(U(0.5f, 0.41f), {0, 1}));
             symbol(p, unite(bag, handle));
             p.fill(star(U(0.5f, 0.6f), u(0.08f), u(0.035f), 5), rgb(0xffd54a));
         }},
        {"share",
         [](Painter& p) {
             disc(p, 0x3fcf5e, 0x24913d);
             Sdf dots = unite(circle(U(0.34f, 0.5f), u(0.075f)),
                              unite(circle(U(0.64f, 0.33f), u(0.075f)), circle(U(0.64f, 0.67f), u(0.075f))));
             // The links run to the centres of the dots, so their ends disappear inside them.
             Sdf links = unite(segment(U(0.34f, 0.5f), U(0.64f, 0.33f), u(0.025f)),
                               segment(U(0.34f, 0.5f), U(0.64f, 0.67f), u(0.025f)));
             symbol(p, unite(dots, links));
         }},
        {"hand",
         [](Painter& p) {
             // A pointing hand, no disc: it floats over the button it points at.
             Sdf palm = box(U(0.5f, 0.64f), U(0.2f, 0.17f), u(0.08f));
             Sdf finger = box(U(0.4f, 0.34f), U(0.06f, 0.2f), u(0.06f));
             Sdf knuckles = unite(circle(U(0.55f, 0.48f), u(0.06f)),
                                  unite(circle(U(0.65f, 0.5f), u(0.06f)), circle(U(0.66f, 0.62f), u(0.06f))));
             Sdf hand = unite(unite(palm, finger), knuckles);
             p.shadow(offset(hand, U(0.02f, 0.03f)), rgb(0x000000, 0.35f), u(0.03f));
             // The grown shape in dark brown goes under the hand and leaves an outline of about
             // 3.2 pixels. Since symbol() has no such layer, the shadow, outline and fill are laid
             // one by one here.
             p.fill(grow(hand, u(0.025f)), rgb(0x7a2e0e));
             p.fill(hand, rgb(0xffe0bd));
         }},
        {"arrow",
         [](Painter& p) {
             disc(p, 0x3b8cff, 0x1f5fc2);
             Sdf shaft = box(U(0.42f, 0.5f), U(0.15f, 0.055f), u(0.02f));
             // Grown by 0.02, the head starts near 0.5, while the shaft runs to 0.57, so the two
             // overlap.
             Sdf head = grow(polygon({U(0.52f, 0.3f), U(0.74f, 0.5f), U(0.52f, 0.7f)}), u(0.02f));
             symbol(p, unite(shaft, head));
         }},
    };
    return m;
}

// White pieces the UI tints: panels and buttons are nine-sliced. Shapes reach the pictures'
// edges, so an element's rectangle is exactly what shows.
void uiPieces(const std::string& dir, int& written) {
    // Adds to the caller's counter, which already holds the icons; a piece that fails to write is
    // not counted.
    auto save = [&](Painter& p, const std::string& name) {
        if (p.writePng(dir + "/" + name + ".png")) ++written;
    };
    {
        Painter p(96, 96);  // slice border 32
        // The corner radius of 30 stays within the 32 pixel slice border, so stretching the middle
        // does not distort the corners.
        p.fill(box({48, 48}, {48, 48}, 30), rgb(0xffffff));
        save(p, "panel");
    }
    {
        Painter p(96, 96);  // a soft drop shadow for panels, slice border 40
        // The box covers 22 to 74, which leaves a margin of 22 pixels for the blur to fade in. Its
        // corners end at 22 + 16 = 38, inside the slice border of 40.
        p.shadow(box({48, 48}, {26, 26}, 16), rgb(0x000000, 0.55f), 18);
        save(p, "shadow");
    }
    {
        Painter p(96, 96);  // slice border 32: a lip under the face reads as a pressable key
        p.fill(box({48, 48}, {48, 48}, 28), rgb(0xb8b8b8));
        // The face is 86 pixels high and starts at the top, so the grey beneath shows as a lip of
        // 10 pixels. The gradient divides by the same 86 to end at the face's lower edge.
        p.fill(box({48, 43}, {48, 43}, 28),
               [](glm::vec2 q) { return glm::mix(rgb(0xffffff), rgb(0xe6e6e6), q.y / 86); });
        p.fill(box({48, 28}, {36, 10}, 10), rgb(0xffffff, 0.35f));
        save(p, "button");
    }
    {
        Painter p(64, 32);  // bars: slice border 16 left and right
        // The radius is half the height, so the ends are half circles that exactly fill the 16
        // pixel borders, and the part between them can stretch freely.
        p.fill(box({32, 16}, {32, 16}, 16), rgb(0xffffff));
        save(p, "pill");
    }
    {
        Painter p(64, 64);
        p.fill(circle({32, 32}, 32), rgb(0xffffff));
        save(p, "circle");
    }
    {
        Painter p(64, 64);  // text fields: slice border 20
        p.fill(box({32, 32}, {32, 32}, 16), rgb(0x9aa4b5));
        // Three pixels smaller on every side, with the radius reduced by the same three from 16 to
        // 13, so the grey border keeps its width round the corners.
        p.fill(box({32, 32}, {29, 29}, 13), rgb(0xffffff));
        save(p, "field");
    }
    {
        Painter p(96, 96);  // the roar flash: a soft white frame round the screen, slice border 44
        // The outer box runs from -12 to 108, beyond the picture, so its own soft edge falls
        // largely outside and the visible fade is towards the opening. The opening's corners end
        // at 26 + 14 = 40, within the slice border.
        p.shadow(subtract(box({48, 48}, {60, 60}), box({48, 48}, {22, 22}, 14)), rgb(0xffffff, 0.95f), 16);
        save(p, "vignette");
    }
}

}  // namespace

// Returns the number of files written, icons and interface pieces together. The folders must exist
// before the first picture is saved; create_directories also accepts ones that are already there.
int writeIcons(const std::string& spritesDir) {
    namespace fs = std::filesystem;
    int written = 0;
    fs::create_directories(spritesDir + "/Icons");
    fs::create_directories(spritesDir + "/UI");
    for (auto& [name, draw] : icons()) {
        Painter p(S, S);
        draw(p);
        if (p.writePng(spritesDir + "/Icons/" + name + ".png")) ++written;
    }
    uiPieces(spritesDir + "/UI", written);
    return written;
}

}  // namespace spritegen
