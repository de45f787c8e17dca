/*
 * Writes a small image to a temporary PNG, loads it back, and checks pixel order, clipped
 * averaging and the failure results.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/platform/Image.h"

using engine::Image;

TEST(Image, PngRoundTripKeepsPixelsTopRowFirst) {
    testing_support::TempDir dir;
    Image img(4, 3);
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(3, 2, {0, 0, 255, 255});
    std::string path = dir.str() + "/a.png";
    ASSERT_TRUE(img.writePng(path));
    auto back = Image::loadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 4);
    EXPECT_EQ(back->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(back->pixel(3, 2), glm::u8vec4(0, 0, 255, 255));
    EXPECT_NEAR(back->average(0, 0, 1, 1).r, 1.0f, 1e-6f);
    // The clipped rectangle covers all 4 x 3 = 12 pixels, of which one is fully red, so the mean
    // red is 1/12.
    EXPECT_NEAR(back->average(-5, -5, 100, 100).r, 1.0f / 12.0f, 1e-6f) << "clipped to the image";
    EXPECT_FALSE(Image::loadPng(dir.str() + "/missing.png").has_value());
    EXPECT_FALSE(img.writePng(dir.str() + "/no/such/dir/a.png"));
}
