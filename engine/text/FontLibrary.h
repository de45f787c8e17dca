#pragma once
// Fonts and the glyph atlas. Glyphs are rendered by FreeType on first use at a few fixed pixel
// sizes and packed into 1024 x 1024 coverage (R8) pages, so any Chinese character that a string
// uses appears without a prebuilt table. Each style tries a chain of faces: Latin from DejaVu Sans,
// then Chinese from WenQuanYi Micro Hei; a code point no face has is drawn as a hollow box and named
// in one error line. Layout needs no GL: metrics come from here and the pages are plain memory.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AtlasPage.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct FontConfig {
    std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string latinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int cjkFaceIndex = 0;
    // The Debian paths, each replaced by CHOMP_FONT_LATIN, CHOMP_FONT_LATIN_BOLD or CHOMP_FONT_CJK
    // when that variable is set.
    static FontConfig fromEnvironment();
};

struct Glyph {
    const AtlasPage* page = nullptr;  // null: nothing to draw (a space)
    glm::ivec2 position{0};           // top-left in the page
    glm::ivec2 size{0};               // bitmap pixels
    glm::vec2 bearing{0};             // left edge right of the pen, top edge above the baseline
    float advance = 0.0f;             // pen advance
    int face = -1;                    // which face drew it (kerning applies within one face)
    uint32_t index = 0;               // glyph index in that face
    bool placeholder = false;
};

struct FontMetrics {
    float ascender = 0.0f;   // above the baseline, positive
    float descender = 0.0f;  // below the baseline, positive
    float lineHeight = 0.0f;
};

class FontLibrary {
public:
    explicit FontLibrary(FontConfig config);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide fonts, opened on first use from FontConfig::fromEnvironment().
    static FontLibrary& instance();
    // Replaces the process-wide fonts (call before drawing; glyphs already placed are dropped).
    static void configure(FontConfig config);

    // The pixel size glyphs are rendered at for text wanted at `pixels`; drawing scales the rest.
    static int renderSize(float pixels);

    // All metrics are pixels at `size` (a value renderSize returned).
    const Glyph& glyph(char32_t cp, FontStyle style, int size);
    float kerning(const Glyph& left, const Glyph& right, int size);
    FontMetrics metrics(FontStyle style, int size);

    bool hasFaces() const { return !faces_.empty(); }
    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    size_t glyphCount() const { return glyphs_.size(); }

    static constexpr int kPageSize = 1024;

private:
    struct Face;
    bool setSize(Face& f, int size);
    const Glyph& placeholderGlyph(char32_t cp, FontStyle style, int size);
    Glyph place(int w, int h, const uint8_t* src, int stride);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<int> chains_[2];  // face indices tried per style
    void* library_ = nullptr;     // FT_Library
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::set<char32_t> reported_;
};

}  // namespace engine
