#include "story/data/CharacterData_SO.h"
#include "story/data/TutorialDataHolder.h"

#include <gtest/gtest.h>

using namespace Corvella::Story;

namespace {

TEST(CharacterInfo, GetImageInfoFallsBackToTheFirstImpression) {
    CharacterInfo info;
    EXPECT_EQ(info.GetImageInfo("smile"), nullptr);
    info.impressions = {{"normal", "", "a"}, {"smile", "", "b"}, {"smile", "", "c"}};
    EXPECT_EQ(info.GetImageInfo("smile")->sprite, "b");
    EXPECT_EQ(info.GetImageInfo("Smile")->sprite, "a");
    EXPECT_EQ(info.defaultScale, 1.0f);
    EXPECT_EQ(info.leftX, 390.0f);
    EXPECT_EQ(info.rightX, -300.0f);
    EXPECT_EQ(CharacterData_SO(info).CharacterData().impressions.size(), 3u);
}

TEST(TutorialDataHolder, CollectsTutorialsAndTheFirstScriptOfEachBatch) {
    TutorialDataHolder holder;
    EXPECT_EQ(holder.BatchesDictionary(), nullptr);
    const auto a = std::make_shared<const StoryScriptAsset>(StoryScriptAsset{"a", ""});
    const auto b = std::make_shared<const StoryScriptAsset>(StoryScriptAsset{"b", ""});
    holder.InitTutorialData({"one", {{"First", a}}, {{100, a}}});
    holder.InitTutorialData({"two", {{"Second", b}}, {{100, b}, {101, b}}});
    ASSERT_NE(holder.BatchesDictionary(), nullptr);
    EXPECT_EQ(holder.BatchesDictionary()->at(100), a);
    EXPECT_EQ(holder.BatchesDictionary()->at(101), b);
    ASSERT_EQ(holder.tutorialsList.size(), 2u);
    EXPECT_EQ(holder.tutorialsList[1].name, "Second");
}

} // namespace
