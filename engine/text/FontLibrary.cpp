/*
 * Turns characters into glyph images packed on atlas pages, and supplies the metrics and kerning
 * for laying them out. The constructor opens the font files and builds a fallback chain per style,
 * Latin before Chinese. glyph() walks that chain, renders with the first face that can, and keeps
 * the result by character, style and size; when none can, a hollow box is drawn. A face has one
 * current size shared by all its users, so setSize() comes before any FreeType call that depends
 * on it.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

// Owns one FreeType face. `size` is the pixel size last set on it, 0 before the first.
struct FontLibrary::Face {
    FT_Face face = nullptr;
    std::string path;
    bool synthesiseBold = false;
    int size = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

std::unique_ptr<FontLibrary>& globalFonts() {
    static std::unique_ptr<FontLibrary> fonts;
    return fonts;
}

// Sizes glyphs are rendered at: about one step per eighth, so a scaled label stays sharp and a
// scale tween does not render a new set of glyphs every frame.
constexpr int kSizes[] = {8,  9,  10, 11, 12, 13, 14, 16, 18, 20, 22,  24,  26,  28,  32,  36,
                          40, 44, 48, 54, 60, 66, 72, 80, 88, 96, 108, 120, 136, 152, 168, 192};

// Packs size into bits 0 to 7, style into bits 8 to 15 and the character above them: 'A' (0x41) in
// style 0 at size 32 gives 0x410020. Sizes must stay below 256 or they would spill into the style;
// the largest in kSizes is 192.
uint64_t key(char32_t cp, FontStyle style, int size) {
    return (static_cast<uint64_t>(cp) << 16) | (static_cast<uint64_t>(style) << 8) |
           static_cast<uint64_t>(size);
}

}  // namespace

FontConfig FontConfig::fromEnvironment() {
    FontConfig c;
    if (const char* v = std::getenv("CHOMP_FONT_LATIN")) c.latin = v;
    if (const char* v = std::getenv("CHOMP_FONT_LATIN_BOLD")) c.latinBold = v;
    if (const char* v = std::getenv("CHOMP_FONT_CJK")) c.cjk = v;
    return c;
}

FontLibrary& FontLibrary::instance() {
    auto& f = globalFonts();
    if (!f) f = std::make_unique<FontLibrary>(FontConfig::fromEnvironment());
    return *f;
}

// Replaces the whole library, so references obtained from the former instance() or its glyph() are
// dead afterwards.
void FontLibrary::configure(FontConfig config) {
    globalFonts() = std::make_unique<FontLibrary>(std::move(config));
}

FontLibrary::FontLibrary(FontConfig config) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        logError("text: FreeType could not start; every glyph is a placeholder box");
        return;
    }
    library_ = lib;
    // Returns the new face's index in faces_, or -1 after logging; a missing font leaves the
    // library usable with the others.
    auto open = [&](const std::string& path, int index, bool bold, const char* what,
                    const char* variable) -> int {
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
            logError("text: ", what, " font not found at '", path, "' (install fonts-dejavu-core and ",
                     "fonts-wqy-microhei, or set ", variable, " to a font file)");
            return -1;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), index, &face) != 0) {
            logError("text: ", what, " font '", path, "' could not be opened by FreeType");
            return -1;
        }
        auto f = std::make_unique<Face>();
        f->face = face;
        f->path = path;
        f->synthesiseBold = bold;
        faces_.push_back(std::move(f));
        return static_cast<int>(faces_.size()) - 1;
    };
    int latin = open(config.latin, 0, false, "Latin", "CHOMP_FONT_LATIN");
    int latinBold = config.latinBold.empty()
                        ? -1
                        : open(config.latinBold, 0, false, "Latin bold", "CHOMP_FONT_LATIN_BOLD");
    int cjk = open(config.cjk, config.cjkFaceIndex, false, "Chinese", "CHOMP_FONT_CJK");
    // WenQuanYi has no bold face: bold Chinese is emboldened from the regular outlines.
    int cjkBold = cjk >= 0 ? open(config.cjk, config.cjkFaceIndex, true, "Chinese", "CHOMP_FONT_CJK") : -1;
    // Without a bold file the regular one is opened a second time as its own Face, marked so that
    // glyph() thickens its outlines.
    if (latinBold < 0 && latin >= 0) latinBold = open(config.latin, 0, true, "Latin", "CHOMP_FONT_LATIN");
    // Order is priority: the first face holding a character draws it, and metrics() takes the
    // line's measures from the front one.
    for (int f : {latin, cjk})
        if (f >= 0) chains_[0].push_back(f);
    for (int f : {latinBold, cjkBold})
        if (f >= 0) chains_[1].push_back(f);
}

FontLibrary::~FontLibrary() {
    // Faces go first, because FT_Done_FreeType frees any that remain and ~Face would then release
    // them again.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Picks the smallest listed size that is at least pixels - 0.25: 32.2 gives 32, while 33 gives 36.
// Anything beyond the list gets 192.
int FontLibrary::renderSize(float pixels) {
    for (int s : kSizes)
        if (static_cast<float>(s) >= pixels - 0.25f) return s;
    return kSizes[std::size(kSizes) - 1];
}

bool FontLibrary::setSize(Face& f, int size) {
    if (f.size == size) return true;
    if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    f.size = size;
    return true;
}

FontMetrics FontLibrary::metrics(FontStyle style, int size) {
    const auto& chain = chains_[static_cast<int>(style)];
    // With no face at all the line is estimated from the size: 20 gives 16 up, 4 down and a height
    // of 24.
    if (chain.empty()) return {size * 0.8f, size * 0.2f, size * 1.2f};
    Face& f = *faces_[chain.front()];
    setSize(f, size);
    const FT_Size_Metrics& m = f.face->size->metrics;
    // FreeType counts in 64ths of a pixel, and its descender is negative below the baseline, hence
    // the sign change: -320 becomes 5.
    return {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
}

float FontLibrary::kerning(const Glyph& left, const Glyph& right, int size) {
    // Kerning pairs belong to a single font, so glyphs from different faces get none.
    if (left.face < 0 || left.face != right.face) return 0.0f;
    Face& f = *faces_[left.face];
    if (!FT_HAS_KERNING(f.face) || !setSize(f, size)) return 0.0f;
    FT_Vector k{};
    if (FT_Get_Kerning(f.face, left.index, right.index, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
    return k.x / 64.0f;
}

Glyph FontLibrary::place(int w, int h, const uint8_t* src, int stride) {
    Glyph g;
    // A glyph without pixels, such as a space, takes no atlas room; glyph() still fills in its
    // advance.
    if (w <= 0 || h <= 0) return g;
    std::optional<glm::ivec2> at;
    AtlasPage* page = nullptr;
    // Only the newest page is tried; once it has no room a new page follows, and gaps on earlier
    // ones stay unused.
    if (!pages_.empty()) {
        page = pages_.back().get();
        at = page->insert(w, h);
    }
    if (!at) {
        pages_.push_back(std::make_unique<AtlasPage>(kPageSize, kPageSize, 1, 2));
        page = pages_.back().get();
        at = page->insert(w, h);
    }
    page->write(at->x, at->y, w, h, src, stride);
    g.page = page;
    g.position = *at;
    g.size = {w, h};
    return g;
}

const Glyph& FontLibrary::glyph(char32_t cp, FontStyle style, int size) {
    uint64_t k = key(cp, style, size);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
    // Control characters take no room and need no face.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B || cp == 0xFEFF) return glyphs_[k] = Glyph{};
    for (int fi : chains_[static_cast<int>(style)]) {
        Face& f = *faces_[fi];
        FT_UInt index = FT_Get_Char_Index(f.face, cp);
        // Index 0 is FreeType's answer for a character the face lacks. This and the failures below
        // move on to the next face in the chain.
        if (index == 0 || !setSize(f, size)) continue;
        if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = f.face->glyph;
        // Must precede rendering, as it thickens the loaded outline; it also widens the advance,
        // which is read further down.
        if (f.synthesiseBold) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = slot->bitmap;
        // The bitmap belongs to the face's slot, which the next load overwrites, so it goes to the
        // atlas right away.
        Glyph g = place(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch);
        g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        g.advance = slot->advance.x / 64.0f;
        g.face = fi;
        g.index = index;
        return glyphs_[k] = g;
    }
    return placeholderGlyph(cp, style, size);
}

const Glyph& FontLibrary::placeholderGlyph(char32_t cp, FontStyle style, int size) {
    // The insert succeeds once per character, so a missing one is logged a single time whatever
    // its styles and sizes.
    if (reported_.insert(cp).second) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
        logError("text: no font has a glyph for ", name, "; drawing a box in its place");
    }
    // A hollow box the size of a capital, shared by every missing code point of this size.
    uint64_t boxKey = key(0x10FFFF + 1, style, size);
    // The box's key uses the value just past the last Unicode code point, so it cannot clash with
    // a real character. The box is also stored under the missing character, which glyph() then
    // finds directly.
    if (auto it = glyphs_.find(boxKey); it != glyphs_.end())
        return glyphs_[key(cp, style, size)] = it->second;
    // Size 32 gives a box 18 wide and 23 high with a line of 2. The minimums keep a hole in the
    // middle at tiny sizes.
    int w = std::max(3, static_cast<int>(std::lround(size * 0.55f)));
    int h = std::max(4, static_cast<int>(std::lround(size * 0.72f)));
    int line = std::max(1, size / 14);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < line || y < line || x >= w - line || y >= h - line)
                px[static_cast<size_t>(y) * w + x] = 255;
    Glyph g = place(w, h, px.data(), w);
    // A top bearing equal to the height stands the box on the baseline, and the advance leaves
    // 0.08 of the size free on either side.
    g.bearing = {size * 0.08f, static_cast<float>(h)};
    g.advance = w + size * 0.16f;
    g.placeholder = true;
    glyphs_[boxKey] = g;
    return glyphs_[key(cp, style, size)] = g;
}

}  // namespace engine
