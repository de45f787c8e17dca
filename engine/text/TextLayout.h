#pragma once
// Lays a UTF-8 string out in a box: lines broken at spaces and between Chinese characters, kerning
// within a face, alignment on both axes. Units are the caller's (canvas units); pixelsPerUnit says
// how big they are on screen, which picks the glyph size. No GL: headless runs lay text out too.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/FontLibrary.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32.0f;  // em size, layout units
    FontStyle font = FontStyle::Regular;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    glm::vec2 min{0}, max{0};  // quad, y down from the top of the box
    int line = 0;
};

struct TextLine {
    size_t first = 0, end = 0;  // code point range
    float left = 0.0f, width = 0.0f;
    float top = 0.0f, baseline = 0.0f;
};

struct CaretStop {
    float x = 0.0f;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // drawable glyphs only (spaces have none)
    std::vector<TextLine> lines;
    std::vector<CaretStop> carets;  // one per code point position, 0..length
    glm::vec2 extent{0};            // widest line, height of all lines
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    int renderSize = 0;          // glyph pixel size used
    float unitsPerPixel = 0.0f;  // layout units per glyph pixel
    int missingGlyphs = 0;
    bool brokeWord = false;  // a word too long for the box was split between two lines
};

// box.x <= 0 (or wrap off) never breaks lines except at '\n'.
TextLayout layoutText(std::u32string_view text, const TextStyle& style, glm::vec2 box, float pixelsPerUnit,
                      FontLibrary& fonts = FontLibrary::instance());
TextLayout layoutText(std::string_view utf8, const TextStyle& style, glm::vec2 box, float pixelsPerUnit,
                      FontLibrary& fonts = FontLibrary::instance());

}  // namespace engine
