// A sprite made into a texture, and the blank one a missing sprite gives.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/window/SdlImageCodec.h"
#include "framework/SpriteExtensions.h"

TEST(SpriteExtensionsTest, AMissingSpriteIsLoggedAndGivesABlankAlphaTexture) {
    engine::LogCapture log;
    // An empty sprite pointer must not throw: the result is a usable 100 x 100 texture and a log
    // entry.
    const Texture2D blank = SpriteExtensions::ToTexture2D(engine::SpritePtr());
    EXPECT_TRUE(log.Contains("Thiếu ảnh kiếm tra lại item"));
    EXPECT_EQ(blank.width(), 100);
    EXPECT_EQ(blank.height(), 100);
    EXPECT_EQ(blank.format(), TextureFormat::Alpha8);
    EXPECT_EQ(blank.pixels().size(), 100u * 100u) << "one byte a pixel";
    EXPECT_EQ(blank.mipmapCount(), 7) << "100, 50, 25, 12, 6, 3, 1";
}

TEST(SpriteExtensionsTest, AnAlphaTextureIsWrittenAsBlackWithItsAlpha) {
    // A codec has to be installed before EncodeToPNG and LoadImage are used below.
    engine::SdlImageCodec::InstallAsCurrent();
    Texture2D mask(2, 1, TextureFormat::Alpha8);
    mask.SetPixels({200, 7});
    // Eight bytes would fit two RGBA pixels, but two alpha pixels take only two. The rejected call
    // must also leave the earlier values in place, since 200 and 7 are read back below.
    EXPECT_THROW(mask.SetPixels(std::vector<uint8_t>(8, 0)), std::invalid_argument);
    // Starts as 1 x 1; loading must replace its size and format with those of the image.
    Texture2D back(1, 1);
    back.LoadImage(mask.EncodeToPNG());
    EXPECT_EQ(back.format(), TextureFormat::RGBA32);
    // Each alpha byte becomes four bytes with black colour, so 200 turns into 0, 0, 0, 200.
    EXPECT_EQ(back.pixels(), (std::vector<uint8_t>{0, 0, 0, 200, 0, 0, 0, 7}));
}

TEST(SpriteExtensionsTest, ASpriteGivesItsOwnSizeAndACopyOfItsPixels) {
    auto sprite = std::make_shared<engine::Sprite>("icon", 2, 1);
    const std::vector<uint8_t> rgba{10, 20, 30, 40, 50, 60, 70, 80};
    sprite->SetPixels(rgba);
    engine::LogCapture log;
    const Texture2D texture = SpriteExtensions::ToTexture2D(sprite);
    EXPECT_FALSE(log.Contains("Thiếu ảnh"));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.format(), TextureFormat::RGBA32);
    // Only the base level here, unlike the full chain of the blank texture.
    EXPECT_EQ(texture.mipmapCount(), 1);
    EXPECT_EQ(texture.pixels(), rgba);

    // An image only a backend holds: the size, transparent.
    const Texture2D bare = SpriteExtensions::ToTexture2D(std::make_shared<engine::Sprite>("bg", 3, 2));
    // This sprite never had SetPixels called, so the result is 3 * 2 * 4 = 24 zero bytes rather
    // than an empty buffer.
    EXPECT_EQ(bare.pixels(), std::vector<uint8_t>(3u * 2u * 4u, 0));
}
