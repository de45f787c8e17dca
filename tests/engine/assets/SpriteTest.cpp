// Sprites by resource path, packed into atlas pages, with a placeholder for missing pictures.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

TEST(SpriteLibrary, LoadsByResourcePathIntoSharedPages) {
    testing_support::TestEngine t;
    SpriteLibrary& lib = SpriteLibrary::of(t.engine);
    SpritePtr flag = lib.get("Flags/default");
    SpritePtr coin = lib.get("Sprites/Icons/coin");
    ASSERT_FALSE(flag->placeholder);
    ASSERT_FALSE(coin->placeholder);
    EXPECT_EQ(flag->size, glm::ivec2(96, 64));
    EXPECT_EQ(flag->page, coin->page) << "small sprites share a page";
    EXPECT_EQ(lib.get("Flags/default"), flag) << "read once";
    // The packed pixels are the file's, premultiplied: the coin's centre is opaque gold.
    auto file = Image::loadPng(t.engine.resources().root() + "/Sprites/Icons/coin.png");
    ASSERT_TRUE(file);
    glm::u8vec4 src = file->pixel(64, 40);
    // Address of the coin's pixel (64, 40) in the page: rows down times page width, plus columns,
    // times 4 bytes. For a coin at (10, 20) on a page 1024 wide that is (60 * 1024 + 74) * 4 =
    // 246056.
    const uint8_t* dst =
        coin->page->data() + ((coin->position.y + 40) * coin->page->width() + coin->position.x + 64) * 4;
    EXPECT_EQ(src.a, 255);
    // Premultiplying by an alpha of 255 changes nothing, so the red byte can be compared directly;
    // a see-through pixel would be stored darker.
    EXPECT_EQ(dst[0], src.r);
    EXPECT_EQ(dst[3], 255);
    glm::vec4 uv = coin->uv();
    EXPECT_GT(uv.z, uv.x);
    EXPECT_LE(uv.w, 1.0f);
}

TEST(SpriteLibrary, MissingSpriteIsAPlaceholderWithOneErrorLine) {
    testing_support::TestEngine t;
    SpriteLibrary& lib = SpriteLibrary::of(t.engine);
    LogCapture log;
    SpritePtr s = lib.get("Flags/zz");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    EXPECT_TRUE(log.hasError("Flags/zz"));
    // A repeat must not add a second line, so the count below stays at 1.
    lib.get("Flags/zz");
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(lib.find("Flags/zz"), nullptr) << "find never answers with the placeholder";
    EXPECT_EQ(lib.find("../etc/passwd"), nullptr);
}

TEST(SpriteLibrary, LoadsAFolderSortedByName) {
    testing_support::TestEngine t;
    auto flags = SpriteLibrary::of(t.engine).loadFolder("Flags");
    ASSERT_GE(flags.size(), 41u);
    // A strict comparison, so a name listed twice fails as well as a wrong order.
    for (size_t i = 1; i < flags.size(); ++i) EXPECT_LT(flags[i - 1]->name, flags[i]->name);
    bool vn = false, def = false;
    for (auto& f : flags) {
        vn |= f->name == "Flags/vn";
        def |= f->name == "Flags/default";
    }
    EXPECT_TRUE(vn && def);
}

TEST(SpriteLibrary, BigPicturesGetAPageOfTheirOwn) {
    testing_support::TestEngine t;
    SpriteLibrary& lib = SpriteLibrary::of(t.engine);
    Image big(1500, 20);
    SpritePtr s = lib.add("Test/big", big);
    EXPECT_GE(s->page->width(), 1500);
    // Added after the big picture, so it had the chance to land on that page and must not.
    SpritePtr small = lib.add("Test/small", Image(8, 8));
    EXPECT_NE(small->page, s->page);
}

}  // namespace
