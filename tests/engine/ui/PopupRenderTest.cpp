// Draws the sample popup with OpenGL at phone-portrait and landscape sizes and checks the picture:
// the title's glyphs are there, the bar fills 60 percent of its track, the popup is centred.
// Needs a GL context: SDL's offscreen driver (EGL) or a display (xvfb-run). Set
// CHOMP_SCREENSHOT_DIR to keep the pictures.
#include "UiFixture.h"

#include "OffscreenGl.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/UiTesting.h"

namespace {

using namespace engine;
using namespace engine::ui;

using testing_support::hex;
using testing_support::near;

class PopupRenderTest : public ui_test::UiFixture {
protected:
    static void SetUpTestSuite() { window_ = testing_support::makeOffscreenWindow(skip_); }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        UiFixture::SetUp();
        if (!window_) GTEST_SKIP() << "no GL context: " << skip_;
    }

    engine::Image render(int w, int h, const std::string& file) {
        return testing_support::renderUi(t.engine, w, h, file);
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::string skip_;
};

TEST_F(PopupRenderTest, SamplePopupInPortraitAndLandscape) {
    popup();
    struct Case {
        int w, h;
        bool typed;
    };
    for (Case k : {Case{540, 960, false}, Case{960, 540, true}, Case{1080, 1920, false}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        if (k.typed) {
            ASSERT_TRUE(typeInto(scene(), "NameField", "霸王龙 Rex"));
            t.frames(1);
        }
        engine::Image img =
            render(k.w, k.h, "ui_popup_" + std::to_string(k.w) + "x" + std::to_string(k.h) + ".png");
        const float s = std::min(k.w / 1080.0f, k.h / 1920.0f);
        const int cx = k.w / 2, cy = k.h / 2;

        // Centred: the panel's edges on the middle row (the panel is bright, the dimmed world
        // dark), and the header's top and the panel's bottom on a column inside its left margin.
        auto bright = [&](int x, int y) {
            glm::u8vec4 p = img.pixel(x, y);
            return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b > 128.0f;
        };
        int left = -1, right = -1;
        for (int x = 0; x < k.w; ++x)
            if (bright(x, cy)) {
                if (left < 0) left = x;
                right = x;
            }
        ASSERT_GE(left, 0) << "no panel on the middle row";
        EXPECT_NEAR((left + right + 1) / 2.0f, k.w / 2.0f, 1.0f);
        EXPECT_NEAR(right - left + 1, 860 * s, 1.5f);
        const int col = static_cast<int>(left + 60 * s);
        int top = -1, bottom = -1;
        for (int y = 0; y < k.h; ++y)
            if (bright(col, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << "no header";
        EXPECT_TRUE(near(img.pixel(col, top + 4), 0xff8a3d, 12)) << "the header is at the top";
        EXPECT_NEAR((top + bottom + 1) / 2.0f, k.h / 2.0f, 1.0f);
        EXPECT_NEAR(bottom - top + 1, 1100 * s, 1.5f);

        // The bar: the green fill, then the beige track right after it, on the bar's middle row.
        const int barY = static_cast<int>(cy + 90 * s);
        int fillFirst = -1, fillLast = -1;
        for (int x = 0; x < k.w; ++x)
            if (near(img.pixel(x, barY), 0x48c774)) {
                if (fillFirst < 0) fillFirst = x;
                fillLast = x;
            }
        ASSERT_GE(fillFirst, 0) << "no bar fill";
        int trackLast = fillLast;
        for (int x = fillLast + 1; x < k.w && (x - trackLast) <= 2; ++x)
            if (near(img.pixel(x, barY), 0xe0d3bf)) trackLast = x;
        // The track's rounded end thins out at the far edge: count its half-covered pixel too.
        float track = trackLast - fillFirst + 1.0f, fill = fillLast - fillFirst + 1.0f;
        EXPECT_NEAR(track, 620 * s, 2.0f);
        EXPECT_NEAR(fill / track, 0.6f, 2.0f / track);
        EXPECT_NEAR(fillFirst, cx - 350 * s, 1.5f) << "the fill starts at the track's left end";

        // The title drew: white glyph pixels in the header, spread around its middle.
        int ink = 0, inkLeft = k.w, inkRight = 0;
        for (int y = top; y < top + static_cast<int>(210 * s); ++y)
            for (int x = left; x <= right; ++x) {
                glm::u8vec4 p = img.pixel(x, y);
                // The close button's white cross sits on the header's corner: not the title.
                if (glm::length(glm::vec2(x, y) - glm::vec2(right - 10 * s, top + 10 * s)) < 66 * s) continue;
                if (p.r > 235 && p.g > 235 && p.b > 235) {
                    ++ink;
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        EXPECT_GT(ink, 900 * s * s) << "the title's glyphs are missing";
        EXPECT_NEAR((inkLeft + inkRight) / 2.0f, cx, 6.0f);
        EXPECT_GT(inkRight - inkLeft, 500 * s);
    }
}

TEST_F(PopupRenderTest, IconAndFlagSheet) {
    // Every generated sprite on one sheet: a missing one would show the magenta placeholder.
    auto& c = canvas();
    SpriteLibrary& lib = SpriteLibrary::of(t.engine);
    std::vector<SpritePtr> sprites = lib.loadFolder("Sprites/Icons");
    size_t icons = sprites.size();
    for (auto& f : lib.loadFolder("Flags")) sprites.push_back(f);
    ASSERT_GE(icons, 17u);
    auto& bg = scene().createObject("Background", &c.transform());
    bg.addComponent<RectTransform>().stretch();
    bg.addComponent<ui::Image>().color = {0.95f, 0.93f, 0.88f, 1};
    for (size_t i = 0; i < sprites.size(); ++i) {
        bool icon = i < icons;
        const float k = static_cast<float>(icon ? i : i - icons);
        glm::vec2 pos = icon ? glm::vec2(90 + std::fmod(k, 6.0f) * 180, -100 - std::floor(k / 6) * 180)
                             : glm::vec2(75 + std::fmod(k, 7.0f) * 155, -680 - std::floor(k / 7) * 120);
        auto& o =
            element(c, sprites[i]->name.c_str(), {0, 1}, icon ? glm::vec2(150) : glm::vec2(132, 88), pos);
        o.addComponent<ui::Image>().setSprite(sprites[i]);
        EXPECT_FALSE(sprites[i]->placeholder) << sprites[i]->name;
    }
    engine::Image img = render(540, 960, "ui_sprite_sheet.png");
    int magenta = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) magenta += near(img.pixel(x, y), 0xff00ff, 10);
    EXPECT_EQ(magenta, 0);
}

}  // namespace
