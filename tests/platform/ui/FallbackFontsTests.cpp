/*
 * Checks that the fallback font list keeps the order of adding and that each call reports whether
 * it changed the list, so repeated fonts, unlisted fonts and null all give false.
 */
#include "platform/ui/FallbackFonts.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

TEST(FallbackFontsTest, AFontIsListedOnceInOrderAndOnlyAListedOneIsRemoved) {
    FallbackFonts fonts;
    auto hebrew = std::make_shared<const FontAsset>("fonts/he", "Fonts/he.ttf");
    auto chinese = std::make_shared<const FontAsset>("fonts/zh", "Fonts/zh.ttf");
    EXPECT_TRUE(fonts.Add(hebrew));
    EXPECT_TRUE(fonts.Add(chinese));
    EXPECT_FALSE(fonts.Add(hebrew));
    EXPECT_FALSE(fonts.Add(nullptr));
    EXPECT_EQ(fonts.Fonts(), (std::vector<std::shared_ptr<const FontAsset>>{hebrew, chinese}));
    EXPECT_TRUE(fonts.Remove(hebrew));
    EXPECT_FALSE(fonts.Remove(hebrew));
    EXPECT_FALSE(fonts.Remove(nullptr));
    EXPECT_EQ(fonts.Fonts(), (std::vector<std::shared_ptr<const FontAsset>>{chinese}));
}

} // namespace
} // namespace Corvella::Engine
