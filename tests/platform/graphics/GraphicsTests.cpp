/*
 * Checks how textures are filled from encoded images, and how sprites made on them enter and leave
 * the sprite catalog. The images are built in memory by the helpers of ImageTestSupport.h, loaded
 * into a small blank texture and compared by size, format and bytes. Refused input has to leave
 * that texture unchanged. The sprite tests follow the link from texture to sprite to catalog
 * entry, including what happens once either object is destroyed. The last test pins down the
 * answer of a KTX2 decoder that supports nothing.
 */
#include "platform/graphics/Ktx2Decoder.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/graphics/ImageTestSupport.h"
#include "platform/ui/SpriteCatalog.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

using Corvella::Testing::Bytes;

// The catalog is reached through static calls and outlives a test, so it is emptied after each
// one; otherwise entries could be found by the next test.
class GraphicsTest : public Engine::Testing::EngineTest {
protected:
    ~GraphicsTest() override { UI::SpriteCatalog::Clear(); }
    // The target for loads: 2 x 2 and RGB24, unlike the images of the decoding test in size, so a
    // replaced texture can be told from an untouched one.
    static std::shared_ptr<Texture2D> Blank() { return Texture2D::Create(2, 2, TextureFormat::RGB24, false); }
};

TEST_F(GraphicsTest, PngAndJpegDecodeWithTheirSizeAndPixels) {
    auto png = Blank();
    ASSERT_TRUE(png->LoadImage(Bytes(Corvella::Testing::MakePng(5, 3, 4))));
    EXPECT_EQ(png->Width(), 5);
    EXPECT_EQ(png->Height(), 3);
    EXPECT_EQ(png->Format(), TextureFormat::RGBA32);
    // PNG is lossless, so the bytes must match the gradient exactly, rows in the order in which
    // they were written. The JPEG below is lossy and is checked by size and format only.
    EXPECT_EQ(std::vector<std::uint8_t>(png->GetRawTextureData().begin(), png->GetRawTextureData().end()),
              Corvella::Testing::GradientPixels(5, 3, 4));

    auto opaque = Blank();
    ASSERT_TRUE(opaque->LoadImage(Bytes(Corvella::Testing::MakePng(4, 4, 3))));
    EXPECT_EQ(opaque->Format(), TextureFormat::RGB24);

    auto jpeg = Blank();
    // Passing true gives up read access: the memory still counts as 16 * 8 * 3 = 384 bytes, but
    // asking for the raw data throws.
    ASSERT_TRUE(jpeg->LoadImage(Bytes(Corvella::Testing::MakeJpeg(16, 8)), true));
    EXPECT_EQ(jpeg->Width(), 16);
    EXPECT_EQ(jpeg->Height(), 8);
    EXPECT_EQ(jpeg->Format(), TextureFormat::RGB24);
    EXPECT_EQ(jpeg->MemorySize(), 16u * 8u * 3u);
    EXPECT_FALSE(jpeg->IsReadable());
    EXPECT_THROW((void)jpeg->GetRawTextureData(), InvalidOperationException);
}

TEST_F(GraphicsTest, AnythingButAPngOrJpegWithinTheLimitsIsRefusedAndLeavesTheTextureAsItWas) {
    const std::string png = Corvella::Testing::MakePng(8, 8, 4);
    // The first 33 bytes of a PNG are its signature (8) and the whole IHDR chunk (4 length, 4
    // type, 13 data, 4 checksum). The last case cuts there, so its false chunk header stands
    // exactly where a decoder expects the next chunk.
    const struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "not an image at all"},
        {"bitmap (decodable, but not ours)", Corvella::Testing::MakeBmp(4, 4)},
        {"cut png", png.substr(0, png.size() / 2)},
        {"wider than allowed", Corvella::Testing::PngHeaderOnly(Texture2D::MaxSide + 1, 4)},
        {"huge on both sides", Corvella::Testing::PngHeaderOnly(0x7FFFFFFF, 0x7FFFFFFF)},
        {"zero sized", Corvella::Testing::PngHeaderOnly(0, 4)},
        // A data chunk declaring two gigabytes right after the header: refused before the decoder sizes its
        // buffer by it.
        {"chunk longer than the file", png.substr(0, 33) + std::string("\x7F\xFF\xFF\xF0IDAT", 8) + png.substr(33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new texture for each case, so that a change made by one load cannot carry over into
        // the checks of the next.
        auto texture = Blank();
        EXPECT_FALSE(texture->LoadImage(Bytes(c.bytes)));
        EXPECT_EQ(texture->Width(), 2);
        EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
        EXPECT_TRUE(texture->IsReadable());
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The size can be read from the header alone, without pixel data. The helper patches width and
    // height but keeps the checksum of a 1 x 1 image, so this read must not depend on a matching
    // checksum.
    EXPECT_TRUE(Texture2D::TryReadImageSize(Bytes(Corvella::Testing::PngHeaderOnly(640, 480)), width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(GraphicsTest, ADestroyedTextureFreesItsPixelsAndDecodesNothing) {
    auto texture = Blank();
    // Destroying ends the engine object while the shared pointer keeps the C++ object valid. Its
    // methods can therefore still be called, and have to answer for a texture without pixels.
    Object::Destroy(texture.get());
    EXPECT_FALSE(texture->IsAlive());
    EXPECT_EQ(texture->MemorySize(), 0u);
    EXPECT_FALSE(texture->LoadImage(Bytes(Corvella::Testing::MakePng(2, 2))));
    EXPECT_THROW(Texture2D::Create(0, 4, TextureFormat::RGBA32, false), ArgumentOutOfRangeException);
}

TEST_F(GraphicsTest, ASpriteIsInTheCatalogWhileItLives) {
    auto texture = Texture2D::Create(64, 32, TextureFormat::RGBA32, false);
    texture->SetName("il_banner.png");
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0, 0}, 100, 0, SpriteMeshType::FullRect);
    sprite->SetName(texture->Name());
    const UI::SpriteInfo* entry = UI::SpriteCatalog::Find(sprite->CatalogName());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture, "il_banner.png");
    EXPECT_EQ(entry->rect, (Engine::Rect{0, 0, 64, 32}));

    // Two sprites on one texture need different catalog names; with a shared name, removing one
    // would take away the entry of the other.
    auto other = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, 0, SpriteMeshType::Tight);
    EXPECT_NE(other->CatalogName(), sprite->CatalogName());
    Object::Destroy(sprite.get());
    EXPECT_EQ(UI::SpriteCatalog::Find(sprite->CatalogName()), nullptr);
    // A sprite nobody holds any more leaves the catalog too.
    const std::string otherName = other->CatalogName();
    // The name was copied out beforehand, because the sprite cannot be asked for it after this.
    other.reset();
    EXPECT_EQ(UI::SpriteCatalog::Find(otherName), nullptr);
}

TEST_F(GraphicsTest, ASpriteNeedsALiveTextureAndARectangleInsideIt) {
    auto texture = Texture2D::Create(16, 16, TextureFormat::RGB24, false);
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}, {}, 100, 0, SpriteMeshType::FullRect), ArgumentNullException);
    // The rectangle runs from x 8 to 8 + 9 = 17, one past the width of 16, while its top at 8 + 4
    // = 12 fits. One side outside is enough for a refusal.
    EXPECT_THROW(Sprite::Create(texture, {8, 8, 9, 4}, {}, 100, 0, SpriteMeshType::FullRect), ArgumentException);
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 4, 4}, {}, 0, 0, SpriteMeshType::FullRect),
                 ArgumentOutOfRangeException);
    Object::Destroy(texture.get());
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 4, 4}, {}, 100, 0, SpriteMeshType::FullRect), ArgumentException);
}

TEST_F(GraphicsTest, TheKtx2DecoderOfThisBuildAnswersNotSupportedAndSaysSo) {
    const std::vector<std::uint8_t> bytes(64, 0xAB);
    // The task is already complete on return, so the result can be read without waiting. Failure
    // arrives as an error code with a null texture, not as an exception, and a warning is logged.
    const Task<Ktx2LoadResult> load = Ktx2Decoder::LoadFromBytes(bytes, {});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result().errorCode, Ktx2ErrorCode::NotSupported);
    EXPECT_EQ(load.Result().texture, nullptr);
    EXPECT_STREQ(ToString(Ktx2ErrorCode::NotSupported), "NotSupported");
    EXPECT_TRUE(log->Contains(LogType::Warning, "no KTX2 decoder"));
}

} // namespace
} // namespace Corvella::Engine
