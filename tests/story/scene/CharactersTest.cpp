/*
 * Tests the characters on the story stage: where their data comes from, how portraits are shown,
 * moved, removed and reused, and how spoken lines reach a dialogue box. A SceneWorld holds the
 * stage, and its fake loader can hold a name back in pending until Complete is called. Many tests
 * use this to place a removal, a second show or a line between a show and the arrival of its data.
 * Shows and waits progress as frames run, so the frame counts between calls are part of what is
 * tested.
 */
#include "story/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Story::Testing {
namespace {

// Runs up to 100 frames, enough to outlast the loader's two-second wait, so a name whose load
// hangs still gets its fallback here.
std::optional<CharacterInfo> InfoOf(SceneWorld& world, const std::string& name) {
    auto task = world.characters->GetCharacterInfoAsync(name);
    world.FramesUntil([&] { return task.IsCompleted(); }, 100);
    return task.Result();
}

TEST(CharacterInfo, TheLoaderAnswersForTheNameWithoutItsAtSigns) {
    SceneWorld world;
    // Its only impression, "sad", tells the loaded data apart from the built-in Mila, who starts
    // with "neutral".
    CharacterInfo downloaded = MakeCharacter("mila", {"sad"});
    downloaded.defaultScale = 0.7f;
    world.loader->characters["mila"] = downloaded;
    const auto info = InfoOf(world, "@mila@");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->impressions.front().imageName, "sad");
    EXPECT_EQ(world.loader->asked, std::vector<std::string>{"mila"});
    EXPECT_EQ(world.characters->LoadedDataCount(), 1u);
}

// Walks down the fallbacks: "@otto" finds the built-in entry of its name, "@stranger" gets the
// first entry, mila, and once the built-in list is cleared there is no result. An empty name is
// refused with a message of its own.
TEST(CharacterInfo, AnUnknownNameFallsBackToTheBuiltInOneOfThatNameElseTheFirst) {
    SceneWorld world;
    const auto otto = InfoOf(world, "@otto");
    ASSERT_TRUE(otto);
    EXPECT_EQ(otto->name, "otto");
    EXPECT_TRUE(world.Logged("GetCharacterInfo : Character otto is not found. Shownig a default character emotion "));

    const auto stranger = InfoOf(world, "@stranger");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->name, "mila");

    world.characters->defaultCharacterInfos.clear();
    EXPECT_FALSE(InfoOf(world, "@stranger"));
    EXPECT_TRUE(world.Logged("GetCharacterInfo : Character stranger is not found "));
    EXPECT_FALSE(InfoOf(world, ""));
    EXPECT_TRUE(world.Logged("character name is null!"));
}

TEST(CharacterInfo, ALoadStillPendingAfterTwoSecondsGivesTheFallbackSilently) {
    SceneWorld world;
    world.loader->pending.insert("otto");
    auto task = world.characters->GetCharacterInfoAsync("@otto");
    // 19 frames stay just under the two seconds and 22 go past them. The missing log line is what
    // separates a slow load from an unknown name.
    world.Frames(19);
    EXPECT_FALSE(task.IsCompleted());
    world.Frames(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->name, "otto");
    EXPECT_FALSE(world.Logged("is not found"));
}

TEST(Characters, AShowSlidesTheCharacterInFromItsSideAndRecordsItAsKnown) {
    SceneWorld world;
    world.layer->SetActive(true);
    world.characters->ShowCharacter("@otto", "happy", 0.5f, true);
    // One frame is enough to place the portrait but not to finish its slide, so it must still be
    // further left than its target.
    world.Frames(1);
    Character* otto = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@otto", otto));
    // Its right-hand spot is left of the centre (x -300): it comes in from the left edge.
    EXPECT_LT(otto->GetTransform()->LocalPosition().x, -300.0f);
    world.Frames(10);
    EXPECT_FLOAT_EQ(otto->GetTransform()->LocalPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(otto->GetTransform()->LocalPosition().y, -350.0f);
    EXPECT_EQ(otto->ImpressionName(), "happy");
    EXPECT_EQ(otto->dialogController.Get(), world.left.box); // x is negative: the left box
    // The name is recorded without its at sign, the form in which the profile is asked for known
    // characters.
    EXPECT_TRUE(world.profile.profile->GetKnownCharacters().Contains("otto"));
}

// The removal has to cancel a show that has no portrait yet. Mila's data arrives only afterwards
// and must not bring her back, while Otto, shown after the removal, must stay.
TEST(Characters, RemovingAllWhileAShowWaitsForItsDataKeepsItOffStage) {
    SceneWorld world;
    world.loader->pending.insert("mila");
    world.characters->ShowCharacter("@mila", "happy", 100.0f, 0.0f, 1.0f, 0.2f, false, false);
    world.Frames(1);
    EXPECT_TRUE(world.characters->IsLoading("@mila"));
    world.characters->RemoveAllCharacters();
    world.characters->ShowCharacter("@otto", "happy", -100.0f, 0.0f, 1.0f, 0.2f, false, false);
    world.loader->Complete("mila");
    world.Frames(5);
    EXPECT_FALSE(world.characters->IsCharacterDisplayed("@mila"));
    EXPECT_TRUE(world.characters->IsCharacterDisplayed("@otto"));
}

TEST(Characters, AShowStillWaitingForItsDataWhenTheSceneEndsKeepsNothingAlive) {
    // A weak pointer does not keep the loader alive, so it expires only if the world's end also
    // releases whatever the suspended show was holding.
    std::weak_ptr<FakeCharacterLoader> loader;
    {
        SceneWorld world;
        loader = world.loader;
        world.loader->pending.insert("mila");
        world.characters->ShowCharacter("@mila", "happy", 0.5f, true);
        world.Frames(1);
        ASSERT_TRUE(world.characters->IsLoading("@mila"));
    }
    EXPECT_TRUE(loader.expired()) << "the waiting show keeps the loader, which keeps the wait";
}

// Both shows are issued before the data exists, so neither finds a portrait to reuse. The later
// call decides the outcome, "happy" at x -200, and the count over the pool proves that no second
// portrait was left in use.
TEST(Characters, TwoShowsOfOneNewNameTakeOnePortrait) {
    SceneWorld world;
    world.loader->characters["mila"] = MakeCharacter("mila", {"neutral", "happy"});
    world.loader->pending.insert("mila");
    world.characters->ShowCharacter("@mila", "neutral", 200.0f, 0.0f, 1.0f, 0.0f, false, false);
    world.characters->ShowCharacter("@mila", "happy", -200.0f, 10.0f, 1.0f, 0.0f, false, false);
    world.loader->Complete("mila");
    world.Frames(5);
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    EXPECT_EQ(mila->ImpressionName(), "happy");
    EXPECT_FLOAT_EQ(mila->GetTransform()->LocalPosition().x, -200.0f);
    int taken = 0;
    for (const auto& pooled : world.characters->Pool()->Objects()) {
        // Counts portraits currently out of the pool and skips entries whose object is gone.
        taken += pooled.Get() && !pooled->isInPool ? 1 : 0;
    }
    EXPECT_EQ(taken, 1);
}

TEST(Characters, RemovedPortraitsGoBackToThePoolAndAreReusedInTheSameFrame) {
    SceneWorld world;
    world.characters->ShowCharacter("@mila", "neutral", 100.0f, 0.0f, 1.0f, 0.0f, false, false);
    world.Frames(1);
    world.characters->RemoveAllCharacters();
    // No frame runs between removal and show, so the freed portrait can be taken at once. A
    // removal step that ran late would switch off Otto's portrait, which the ActiveSelf check
    // would catch.
    world.characters->ShowCharacter("@otto", "neutral", 100.0f, 0.0f, 1.0f, 0.0f, false, false);
    world.Frames(2);
    Character* otto = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@otto", otto));
    EXPECT_TRUE(otto->GetGameObject()->ActiveSelf());
    EXPECT_EQ(world.loader->released, std::vector<std::string>{}); // the built-in data was not the loader's
}

// In every row expectedX is startScaleX with its sign turned once for nativeFlip and once for
// flipx. For example, 1.2 with only flipx gives -1.2, and 1 with both gives 1 again.
struct FlipCase {
    const char* what;
    float startScaleX;
    bool nativeFlip;
    bool flipx;
    float expectedX;
};

class ImpressionFlips : public ::testing::TestWithParam<FlipCase> {};

TEST_P(ImpressionFlips, SetTheNewImagesHorizontalSign) {
    SceneWorld world;
    world.characters->ShowCharacter("@mila", "neutral", 100.0f, 0.0f, 1.0f, 0.0f, false, false);
    world.Frames(1);
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    // Sets the native side and the start scale by hand, so the rows do not depend on how a show
    // would place the portrait.
    mila->natixeXScale = GetParam().nativeFlip ? -1.0f : 1.0f;
    mila->activeImage->GetTransform()->SetLocalScale({GetParam().startScaleX, 1.0f, 1.0f});
    mila->ChangeImpression("happy", GetParam().flipx, false, 0.0f);
    EXPECT_FLOAT_EQ(mila->activeImage->GetTransform()->LocalScale().x, GetParam().expectedX) << GetParam().what;
    EXPECT_EQ(mila->ImpressionName(), "happy");
}

INSTANTIATE_TEST_SUITE_P(Table, ImpressionFlips,
                         ::testing::Values(FlipCase{"native, no flip", 1.0f, false, false, 1.0f},
                                           FlipCase{"native, flip", 1.0f, false, true, -1.0f},
                                           FlipCase{"mirrored, flip turns it back", -1.0f, false, true, 1.0f},
                                           FlipCase{"placed right, no flip", 1.0f, true, false, -1.0f},
                                           FlipCase{"placed right, flip", 1.0f, true, true, 1.0f},
                                           FlipCase{"scaled keeps its size", 1.2f, false, true, -1.2f}));

// "grumpy" is not among Mila's impressions. Both the recorded name and the sprite must become
// those of the first one, so later code does not see a name that is not on screen.
TEST(Characters, AnUnknownImpressionShowsTheFirstOne) {
    SceneWorld world;
    world.characters->ShowCharacter("@mila", "grumpy", 100.0f, 0.0f, 1.0f, 0.0f, false, false);
    world.Frames(1);
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    EXPECT_EQ(mila->ImpressionName(), "neutral");
    EXPECT_EQ(mila->activeImage->Sprite(), "mila/neutral");
}

TEST(Characters, MovesInPercentOfTheScreen) {
    SceneWorld world;
    world.characters->usePercent = true;
    world.characters->ShowCharacter("@mila", "neutral", 50.0f, 50.0f, 1.0f, 0.0f, false, false);
    world.Frames(1);
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    // 50 percent gives 540 across and 960 up, half of a 1080 by 1920 screen.
    EXPECT_FLOAT_EQ(mila->GetTransform()->LocalPosition().x, 540.0f);
    EXPECT_FLOAT_EQ(mila->GetTransform()->LocalPosition().y, 960.0f);
}

// The flag of the show decides the box: Otto, shown with true, stands at negative x and uses the
// left one. While he speaks his colour stays full and Mila's blue channel drops to 229/255, about
// 0.9.
TEST(Lines, TheSpeakerIsLitAndTypesInItsBoxWhileTheOtherDims) {
    SceneWorld world;
    world.layer->SetActive(true);
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    world.characters->ShowCharacter("@otto", "neutral", 0.0f, true);
    world.Frames(1);
    auto done = std::make_shared<CountingCompletion>();
    world.characters->Say("@otto", "Hello there", false, done);
    world.Frames(1);
    Character* otto = nullptr;
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@otto", otto));
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    EXPECT_EQ(world.dialogs->VisibleDialog(), world.left.box);
    EXPECT_EQ(world.left.name->Text(), "otto");
    EXPECT_EQ(otto->activeImage->GetColor().b, 1.0f);
    EXPECT_NEAR(mila->activeImage->GetColor().b, 229.0f / 255.0f, 1e-6);
    EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 100));
    // The sign of the x scale carries the mirroring, so only its size is compared with the
    // speaker's enlargement to 1.05.
    EXPECT_NEAR(std::fabs(otto->activeImage->GetTransform()->LocalScale().x), 1.05f, 1e-4);
}

TEST(Lines, ALineAfterAShowStillLoadingWaitsForIt) {
    SceneWorld world;
    world.layer->SetActive(true);
    world.loader->pending.insert("mila");
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    auto done = std::make_shared<CountingCompletion>();
    world.characters->Say("@mila", "I made it", false, done);
    world.Frames(5);
    // The line must neither complete nor put text in the printer while the show waits for its
    // data; otherwise it would play with nobody on stage.
    EXPECT_EQ(done->count, 0);
    EXPECT_EQ(world.right.printer->TextToPrint(), "");
    world.loader->Complete("mila");
    EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 100));
}

TEST(Lines, ALineAfterAShowOfASpeakerAlreadyOnStageIsNotWipedWhenTheShowLands) {
    SceneWorld world;
    world.layer->SetActive(true);
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    world.Frames(2);
    Character* mila = nullptr;
    ASSERT_TRUE(world.characters->IsCharacterDisplayed("@mila", mila));
    // A new story shows her again (her data comes a few frames later) and gives her a line at once.
    world.loader->pending.insert("mila");
    world.characters->ShowCharacter("@mila", "happy", 0.0f, false);
    auto done = std::make_shared<CountingCompletion>();
    // With true a line stays until it is tapped, so its completion is still 0 after the text is
    // set. The lines above that pass false complete without a tap.
    world.characters->Say("@mila", "Welcome to the town square!", true, done);
    world.Frames(3);
    world.loader->Complete("mila");
    world.Frames(3);
    // The show's data landed after the line had begun. Placing the portrait again must not clear
    // the box, or the player would face an empty box that still waits for a tap.
    EXPECT_EQ(world.dialogs->VisibleDialog()->printer->TextToPrint(), "Welcome to the town square!");
    EXPECT_EQ(done->count, 0) << "the line waits for its tap";
}

TEST(Lines, AStoryStartedWhileAnotherIsMidLineShowsItsOwnLine) {
    SceneWorld world;
    world.layer->SetActive(true);
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    world.Frames(2);
    auto first = std::make_shared<CountingCompletion>();
    world.characters->Say("@mila", "The first story's line is a long one, still typing.", true, first);
    // Frames of 0.01 s are short enough to leave the first line half typed when the next story
    // begins.
    world.Frames(2, 0.01f);
    // The next story begins with her show and her line while the first line types.
    world.characters->ShowCharacter("@mila", "happy", 0.0f, false);
    auto second = std::make_shared<CountingCompletion>();
    world.characters->Say("@mila", "Welcome back!", true, second);
    world.Frames(6);
    ASSERT_NE(world.dialogs->VisibleDialog(), nullptr);
    // The box must hold the second line alone: neither the unfinished first line nor the show
    // between them may replace or clear it.
    EXPECT_EQ(world.dialogs->VisibleDialog()->printer->TextToPrint(), "Welcome back!");
    EXPECT_EQ(second->count, 0) << "the new line waits for its tap";
}

// A line that cannot be played: withPrinters goes to the SceneWorld constructor, and logged is the
// message that must explain why.
struct EndsAtOnce {
    const char* what;
    const char* speaker;
    bool withPrinters;
    const char* logged;
};

class LinesThatEndAtOnce : public ::testing::TestWithParam<EndsAtOnce> {};

TEST_P(LinesThatEndAtOnce, CompleteTheirCompletionWithAMessage) {
    SceneWorld world(GetParam().withPrinters);
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    world.Frames(1);
    auto done = std::make_shared<CountingCompletion>();
    // The line asks for a tap, yet it must complete exactly once without one. Otherwise a script
    // waiting on its completion would never go on.
    world.characters->Say(GetParam().speaker, "Anyone?", true, done);
    world.Frames(1);
    EXPECT_EQ(done->count, 1) << GetParam().what;
    EXPECT_TRUE(world.Logged(GetParam().logged)) << GetParam().what;
}

// Only Mila is shown beforehand. Otto has built-in data, so he gets the message about not being on
// stage, while "ghost" has none and is reported as missing.
INSTANTIATE_TEST_SUITE_P(
    Table, LinesThatEndAtOnce,
    ::testing::Values(
        EndsAtOnce{"no such character", "@ghost", true,
                   "[CHARACTER IS MISSING] There is no <b>ghost</b> character or there is a typo "},
        EndsAtOnce{"a known character never shown", "@otto", true, "the speaker @otto is neither on stage nor coming"},
        EndsAtOnce{"a box without a printer", "@mila", false, "the dialogue box of @mila has no printer"}));

TEST(Lines, AnEmptyLineEndsAtOnceWithTheSpeakerHighlighted) {
    SceneWorld world;
    world.characters->ShowCharacter("@mila", "neutral", 0.0f, false);
    world.Frames(1);
    auto done = std::make_shared<CountingCompletion>();
    world.characters->Say("@mila", "", true, done);
    // No frame runs after Say, so an empty line must complete inside the call even with the tap
    // flag set. The box and the name are still switched to the speaker.
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(world.dialogs->VisibleDialog(), world.right.box);
    EXPECT_EQ(world.right.name->Text(), "mila");
}

} // namespace
} // namespace Corvella::Story::Testing
