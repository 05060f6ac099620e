/*
 * Checks which image a character gives for a named impression, and the default scale and positions
 * of a new CharacterInfo.
 */
#include "story/data/CharacterData_SO.h"

#include <gtest/gtest.h>

using namespace Corvella::Story;

namespace {

TEST(CharacterInfo, GetImageInfoFallsBackToTheFirstImpression) {
    CharacterInfo info;
    EXPECT_EQ(info.GetImageInfo("smile"), nullptr);
    // Of the two "smile" entries the first wins; "Smile" differs in case, matches none and gets
    // "a".
    info.impressions = {{"normal", "", "a"}, {"smile", "", "b"}, {"smile", "", "c"}};
    EXPECT_EQ(info.GetImageInfo("smile")->sprite, "b");
    EXPECT_EQ(info.GetImageInfo("Smile")->sprite, "a");
    EXPECT_EQ(info.defaultScale, 1.0f);
    EXPECT_EQ(info.leftX, 390.0f);
    EXPECT_EQ(info.rightX, -300.0f);
    EXPECT_EQ(CharacterData_SO(info).CharacterData().impressions.size(), 3u);
}

} // namespace
