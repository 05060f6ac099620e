// The level rush's main popup over its shipped layout: each stage's reward, the info text of the current stage's
// time, the bar standing at the last seen stage and filling on to the current one once the popup is in (from stage 0
// after a reset), the stage views marked along, the progress recorded as seen, and play starting the next level
// in the farm only; the pictures of the stage rewards, the animator's "in" timing the fill and "out" on hiding, and
// the bar's segments (each stage split into its levels, filled by the share the progress reaches into it).

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushLayouts.h"
#include "wordgame/levelrush/LevelRushMainPopup.h"

#include "player/skus/SkuId.h"
#include "ui/items/SkuIconTable.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Opens the real popup on a started campaign, moves time by hand and reads the popup's own
// sliders, stage views and animators. The constructor starts the rush and registers the layouts
// with services that read the fixture, after which Open shows the popup and stops inside its
// opening clip. Most checks therefore come in pairs: the state at the last seen stage straight
// after Open, and the state at the current stage after a longer Run. Later tests drive the
// progress bar directly, once without any popup, and the last two check the texts and their lookup
// keys.
class LevelRushMainPopupTest : public Popups::Testing::PopupTest {
protected:
    LevelRushMainPopupTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        campaign = rush.Started(*feature);
        auto services = std::make_shared<LevelRushMainPopupServices>();
        // Reads the mode when it is called, so a test can change the member after the layouts were
        // registered.
        services->CurrentMode = [this] { return mode; };
        services->PlayNextLevel = [this] { ++played; };
        auto loader = Popups::PopupLayouts::CreateLoader();
        LevelRushLayouts::Register(*loader, nullptr, services);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::level_rush_main_popup, std::string(LevelRushLayouts::MainLayout) + ".json");
    }
    // The scene is released in the destructor body, while the members that the service lambdas
    // reach through the captured fixture still exist. Leaving it to a later moment would let scene
    // objects outlive them.
    ~LevelRushMainPopupTest() override { ReleaseScene(); }

    // Shows the popup for the fixture's campaign and runs one frame of 0.01 s, which is enough to
    // set it up but leaves the 0.25 s "in" clip running, so callers see the bar before it fills.
    // The result is null if the popup is not loaded or has another type, hence the assertion in
    // each caller.
    LevelRushMainPopup* Open() {
        EXPECT_TRUE(
            manager->Show(Popups::PopupID::level_rush_main_popup, std::make_shared<LevelRushPopupInData>(campaign)));
        Frame(0.01f);
        return dynamic_cast<LevelRushMainPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_main_popup));
    }
    // Reads the sliders in stage order, one value per stage, where 1 is a full stage.
    static std::vector<float> Bar(const LevelRushMainPopup& popup) {
        std::vector<float> values;
        for (const auto& slider : popup._progressBar->_levelsSliders) {
            values.push_back(slider->Value());
        }
        return values;
    }
    // Condenses the stage views into one letter per stage. Selected is tested first, so a view
    // that is both selected and passed reads as "S". With stage 1 done and stage 2 current the
    // result is "PS-".
    static std::string Marks(const LevelRushMainPopup& popup) {
        std::string marks;
        for (const auto& view : popup._stageTab) {
            marks += view->Selected() ? "S" : (view->Passed() ? "P" : "-");
        }
        return marks;
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushCampaign> campaign;
    GameMode mode = GameMode::Vistara;
    int played = 0;
};

TEST_F(LevelRushMainPopupTest, ShowsEachStagesRewardAndTheCurrentStagesTime) {
    // Three levels complete the first stage, so the popup opens with stage 2 as the current one.
    campaign->AddProgress(3, nullptr);
    LevelRushMainPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_stageTab.size(), 3u);
    std::vector<std::string> rewards;
    for (const auto& view : popup->_stageTab) {
        rewards.push_back(view->_customItemValue->Text());
    }
    // The rewards belong to the stages and not to the progress: stage 1 still shows its own
    // although it is already passed.
    EXPECT_EQ(rewards, (std::vector<std::string>{"+50", "+75", "+100"}));
    EXPECT_EQ(popup->_infoText->Text(), "Solve levels in 3 minutes to get more rewards!");
    EXPECT_FALSE(popup->_timerText->Text().empty());
}

TEST_F(LevelRushMainPopupTest, TheBarFillsFromTheLastSeenStageToTheCurrentOneOrFromZeroAfterAReset) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> seenAt; // progress marked seen before, in turn
        bool reset;
        std::int32_t progress;
        std::vector<float> before;
        std::string marksBefore;
        std::vector<float> after;
        std::string marksAfter;
    };
    // The popup fills by stage, not by level: passed stages stand at 1 and the current one at its
    // middle, 0.5. Progress 8 is 3 + 5, so two stages are passed and the third is current, which
    // gives {1, 1, 0.5}. Progress 3 gives {1, 0.5, 0} in the same way.
    const std::vector<Case> cases{
        {"first unlock", {}, false, 3, {0.5f, 0, 0}, "S--", {1, 0.5f, 0}, "PS-"},
        {"two stages on", {}, false, 8, {0.5f, 0, 0}, "S--", {1, 1, 0.5f}, "PPS"},
        {"seen in stage 2", {3}, false, 8, {1, 0.5f, 0}, "PS-", {1, 1, 0.5f}, "PPS"},
        // A reset clears the seen progress too: the bar stands at stage 0.
        {"after a reset", {3}, true, 1, {0.5f, 0, 0}, "S--", {0.5f, 0, 0}, "S--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The campaign is shared by the cases. Clearing the progress and then marking it as seen
        // puts both values back to the start; without the second call, the progress seen in the
        // case before could decide where the bar stands.
        campaign->ClearProgress(nullptr);
        campaign->SetProgressViewed();
        for (const std::int32_t seen : c.seenAt) {
            // AddProgress takes a step and not a target, so the wanted total is turned into the
            // difference from the present progress.
            campaign->AddProgress(seen - campaign->Progress(), nullptr);
            campaign->SetProgressViewed();
        }
        // The reset has to come after the seen progress was recorded and before the new progress
        // is added. With 3 seen, then a reset and 1 level, the bar starts in the first stage; had
        // the 3 been kept, it would start at {1, 0.5, 0}.
        if (c.reset) {
            campaign->ResetProgress(nullptr);
        }
        campaign->AddProgress(c.progress - campaign->Progress(), nullptr);
        LevelRushMainPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Bar(*popup), c.before);
        EXPECT_EQ(Marks(*popup), c.marksBefore);
        // Three seconds cover the "in" clip and the whole fill after it, so the bar has come to
        // rest when it is read.
        Run(3);
        EXPECT_EQ(Bar(*popup), c.after);
        EXPECT_EQ(Marks(*popup), c.marksAfter);
        EXPECT_EQ(campaign->LastSeenProgress(), campaign->Progress()) << "seen once shown";
        popup->Hide(true);
        // Gives the hiding time to finish before the next case opens the same popup id.
        Run(0.5);
    }
}

// The selected stage's indicator bobs down by 30 and back over 3 s without end ("Bob"); the others rest where they
// stood ("Still"), and the stage the fill leaves comes back to rest.
TEST_F(LevelRushMainPopupTest, TheSelectedStagesIndicatorBobsAndTheOthersRest) {
    // Nothing has been marked as seen, so the popup opens on stage 1 although stage 2 is current.
    // That is why the first stage bobs at first.
    campaign->AddProgress(3, nullptr);
    LevelRushMainPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_stageTab.size(), 3u);
    const auto states = [popup] {
        std::vector<std::string> read;
        for (const auto& view : popup->_stageTab) {
            read.emplace_back(view->IndicatorState());
        }
        return read;
    };
    EXPECT_EQ(states(), (std::vector<std::string>{"Bob", "Still", "Still"})) << "the last seen stage";
    // Lets the fill arrive at stage 2, which moves the selection and with it the bobbing
    // indicator.
    Run(3);
    ASSERT_EQ(Marks(*popup), "PS-");
    EXPECT_EQ(states(), (std::vector<std::string>{"Still", "Bob", "Still"}));
    // The start values lie far outside any position in the layout, so the first sample replaces
    // both.
    std::vector<float> lowest(3, 1e9f);
    std::vector<float> highest(3, -1e9f);
    // Forty samples 0.1 s apart span 4 s, more than one full bob of 3 s, so both ends of the
    // movement are met wherever in the cycle the sampling begins.
    for (int step = 0; step < 40; ++step) {
        Run(0.1);
        for (std::size_t i = 0; i < 3; ++i) {
            const float y = popup->_stageTab[i]->_indicator->AnchoredPosition().y;
            lowest[i] = std::min(lowest[i], y);
            highest[i] = std::max(highest[i], y);
        }
    }
    // The resting indicators are compared exactly, which also shows that stage 1 came back to its
    // start height of 90 after it had bobbed.
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_FLOAT_EQ(lowest[i], 90) << "stage " << i + 1 << " rests";
        EXPECT_FLOAT_EQ(highest[i], 90) << "stage " << i + 1 << " rests";
    }
    // The lowest point is 90 - 30 = 60. Samples need not fall exactly on the turning points, hence
    // the tolerance of 1.
    EXPECT_NEAR(lowest[1], 60, 1) << "down by 30";
    EXPECT_NEAR(highest[1], 90, 1) << "and back, again";
}

TEST_F(LevelRushMainPopupTest, PlayStartsTheNextLevelInTheFarmOnly) {
    for (const GameMode m : {GameMode::Vistara, GameMode::Word}) {
        // Set before the popup opens; the service lambda hands out whatever the member holds at
        // that time.
        mode = m;
        played = 0;
        LevelRushMainPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // The press starts the hiding in both modes. The next level is asked for later, during the
        // hide, so the counter is read once right after the press and again when the hide is over.
        popup->_playButton->Press();
        EXPECT_EQ(played, 0) << "not before the popup is half hidden";
        Run(0.5);
        // Asked again: the manager may have released the popup once hidden.
        const auto* after = manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_main_popup);
        EXPECT_FALSE(after != nullptr && after->IsShowing());
        // Outside the farm the button still closes the popup, but it starts no level.
        EXPECT_EQ(played, m == GameMode::Vistara ? 1 : 0);
    }
}

TEST_F(LevelRushMainPopupTest, EachStageShowsTheItemsPictureOrTheRushTypesAndTheFillWaitsForTheInClip) {
    // A second, independent rush with its own feature and campaign, because the fixture's rush was
    // configured for item rewards.
    Testing::RushFixture trophyRush;
    // A trophy rush runs only beside a running tournament.
    trophyRush.solo->tournament = std::make_shared<Testing::RushTournament>();
    trophyRush.Configure({Testing::RushCampaign(1, LevelRushTypes::TROPHY, Testing::ThreeFiveSeven())});
    const auto trophyFeature = trophyRush.Start();
    const auto trophies = trophyRush.Started(*trophyFeature);
    ASSERT_NE(trophies, nullptr);
    struct Case {
        const char* name;
        std::shared_ptr<LevelRushCampaign> campaign;
        std::string picture;
    };
    const std::vector<Case> cases{
        {"coins", campaign, SkuIconTable::SpriteOf(SkuId::Coins)},
        {"trophies", trophies, "level_rush/trophy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both campaigns go to stage 2 with nothing seen, so the expected bar is the same for
        // both: {0.5, 0, 0} before the fill and {1, 0.5, 0} after it.
        c.campaign->AddProgress(3, nullptr);
        ASSERT_TRUE(
            manager->Show(Popups::PopupID::level_rush_main_popup, std::make_shared<LevelRushPopupInData>(c.campaign)));
        Frame(0.01f);
        auto* popup =
            dynamic_cast<LevelRushMainPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_main_popup));
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> rewards;
        for (const auto& view : popup->_stageTab) {
            ASSERT_NE(view->_customItem.Get(), nullptr);
            EXPECT_TRUE(view->_customItem->GetGameObject()->ActiveSelf());
            EXPECT_EQ(view->_customItem->Sprite(), c.picture);
            rewards.push_back(view->_customItemValue->Text());
        }
        EXPECT_EQ(rewards, (std::vector<std::string>{"+50", "+75", "+100"}));
        ASSERT_NE(popup->_mainAnimator.Get(), nullptr);
        EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("in"));
        // "in" lasts 0.25 s: the bar still stands at the seen stage just before it ends.
        Run(0.2f);
        // Open time so far is 0.01 + 0.2 = 0.21 s, still short of the clip's 0.25 s. A fill that
        // started together with the popup would already have moved the sliders.
        EXPECT_EQ(Bar(*popup), (std::vector<float>{0.5f, 0, 0}));
        Run(3);
        EXPECT_EQ(Bar(*popup), (std::vector<float>{1, 0.5f, 0}));
        popup->Hide(false);
        // The state is read without running a frame first, so hiding has to switch the animator at
        // once.
        EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("out"));
        Run(0.5);
        c.campaign->ClearProgress(nullptr);
        c.campaign->SetProgressViewed();
    }
}

TEST_F(LevelRushMainPopupTest, TheBarSplitsItsStagesIntoSegmentsAndFillsEachByTheShareTheProgressReaches) {
    LevelRushMainPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Lets the popup finish its own opening fill before the test subscribes and moves the bar
    // itself; otherwise stages from that fill could end up in the recorded list.
    Run(1);
    LevelRushProgressBarView& bar = *popup->_progressBar;
    ASSERT_EQ(bar.StageCount(), 3);
    // Declared before the subscription that writes into it, so it is destroyed after it.
    std::vector<std::int32_t> filled;
    const EventSubscription fills =
        bar.FillStage().Subscribe([&filled](std::int32_t stage) { filled.push_back(stage); });
    for (std::int32_t stage = 0; stage < 3; ++stage) {
        // Gives the stages 3, 5 and 7 segments. The counts checked below are exact, so segments
        // already in the containers before this call must not add to them.
        bar.SetupLevelSegments(stage, 3 + 2 * stage);
    }
    std::vector<std::size_t> segments;
    std::vector<std::size_t> backSegments;
    std::vector<bool> backPictures;
    for (std::size_t stage = 0; stage < 3; ++stage) {
        segments.push_back(bar._levelContainers[stage]->ChildCount());
        Engine::GameObject* back = bar._levelContainersBack[stage].Get();
        backSegments.push_back(back->ChildCount());
        backPictures.push_back(back->GetChild(0)->GetComponent<Engine::UI::Image>()->Enabled());
    }
    EXPECT_EQ(segments, (std::vector<std::size_t>{3, 5, 7}));
    EXPECT_EQ(backSegments, (std::vector<std::size_t>{3, 5, 7}));
    EXPECT_EQ(backPictures, (std::vector<bool>{true, true, false})) << "the last stage's track ends bare";
    // An offset is the sum of the levels in the stages before: 0, then 3, then 3 + 5 = 8.
    EXPECT_EQ((std::vector<std::int32_t>{bar.GetSegmentOffset(0), bar.GetSegmentOffset(1), bar.GetSegmentOffset(2)}),
              (std::vector<std::int32_t>{0, 3, 8}));

    struct Case {
        std::int32_t progress;
        std::vector<float> sliders;
        std::int32_t stage;
    };
    // A slider shows the levels done within its stage divided by that stage's levels. Progress 7
    // is 4 past the offset 3, so 4 / 5 = 0.8; progress 14 is 6 past the offset 8, so 6 / 7.
    // Progress 3 fills stage 0 exactly and already counts as stage 1, whose slider is still empty.
    // At 15 everything is full, and the index stays at 2 there and for 20, which lies beyond the
    // last level.
    const std::vector<Case> cases{
        {0, {0, 0, 0}, 0}, {2, {2.0f / 3, 0, 0}, 0},  {3, {1, 0, 0}, 1},  {7, {1, 0.8f, 0}, 1},
        {8, {1, 1, 0}, 2}, {14, {1, 1, 6.0f / 7}, 2}, {15, {1, 1, 1}, 2}, {20, {1, 1, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        filled.clear();
        bar.FillProgressBarInstantly(c.progress);
        for (std::size_t stage = 0; stage < 3; ++stage) {
            EXPECT_NEAR(bar._levelsSliders[stage]->Value(), c.sliders[stage], 1e-4) << stage;
        }
        // The main slider points at the middle of the current stage and ignores the share within
        // it: progress 3 and progress 7 both give 1.5.
        EXPECT_NEAR(bar._mainSlider->Value(), static_cast<float>(c.stage) + 0.5f, 1e-4);
        // An instant fill reports the stage it lands on once, without the stages it passes over.
        EXPECT_EQ(filled, std::vector<std::int32_t>{c.stage});
        EXPECT_EQ(bar.GetStageIndex(c.progress), c.stage);
    }

    // From 2 levels to 10: the first two stages fill in turn, the third to 2 of its 7 segments.
    filled.clear();
    bar.FillProgressBarAnimated(2, 10);
    // Read before any time has passed: the animated fill first sets the bar to its starting
    // progress, here 2 of the 3 levels in stage 0.
    EXPECT_NEAR(bar._levelsSliders[0]->Value(), 2.0f / 3, 1e-4);
    EXPECT_EQ(bar._levelsSliders[1]->Value(), 0);
    Run(3);
    for (std::size_t stage = 0; stage < 3; ++stage) {
        EXPECT_NEAR(bar._levelsSliders[stage]->Value(), (std::vector<float>{1, 1, 2.0f / 7})[stage], 1e-4) << stage;
    }
    EXPECT_EQ(filled, (std::vector<std::int32_t>{0, 0, 1, 2})) << "the instant fill's stage, then each in turn";
}

// A layout may give the bar more stage holders than sliders: the stages without a slider are skipped, never read.
TEST_F(LevelRushMainPopupTest, ABarWithFewerSlidersThanStagesFillsTheOnesItHas) {
    Engine::GameObject* object = Engine::GameObject::Create("Bar", canvasObject);
    // The bar is built bare, outside any popup. Neither the back containers nor the main slider
    // are assigned in this test, so the calls below also have to work without them.
    auto* bar = object->AddComponent<LevelRushProgressBarView>();
    for (int stage = 0; stage < 3; ++stage) {
        Engine::GameObject* holder = Engine::GameObject::Create("Segments", object);
        Engine::GameObject::Create("Segment", holder);
        bar->_levelContainers.emplace_back(holder);
    }
    // Three holders but one slider: for stages 1 and 2 there is no entry to index.
    bar->_levelsSliders.emplace_back(Engine::GameObject::Create("Stage1", object)->AddComponent<Engine::UI::Slider>());
    bar->_levelsSliders.front()->SetRange(0, 1);
    for (std::int32_t stage = 0; stage < 3; ++stage) {
        // Two levels per stage put the stage offsets at 0, 2 and 4.
        bar->SetupLevelSegments(stage, 2);
    }
    // Stage 2 has no slider of its own, but filling up to it still marks stage 0 as passed and
    // therefore full.
    bar->FillProgressBarInstantlyByStage(2);
    EXPECT_EQ(bar->_levelsSliders.front()->Value(), 1);
    bar->FillProgressBarAnimatedByStage(0, 2);
    // The bar is advanced directly, with 5 s being enough for the fill to run through the stages
    // without sliders as well.
    bar->Advance(5);
    EXPECT_EQ(bar->_levelsSliders.front()->Value(), 1);
    bar->FillProgressBarInstantly(1);
    // One of the two levels in stage 0 is done, so the slider stands at 1 / 2.
    EXPECT_EQ(bar->_levelsSliders.front()->Value(), 0.5f);
    // Progress 5 lies in stage 2, one level past its offset of 4. The animation passes through
    // both missing sliders while the existing one goes from 0.5 to 1.
    bar->FillProgressBarAnimated(1, 5);
    bar->Advance(5);
    EXPECT_EQ(bar->_levelsSliders.front()->Value(), 1);
}

TEST(LevelRushTextsTest, TheInfoTextFollowsTheCampaignType) {
    EXPECT_EQ(LevelRushTexts::Info(LevelRushTypes::TROPHY, 3),
              "Solve levels in 3 minutes to get more tournament trophies!");
    EXPECT_EQ(LevelRushTexts::Info(LevelRushTypes::SKU, 4), "Solve levels in 4 minutes to get more rewards!");
    // This type has no info text, whatever the minutes; the result is an empty string and not a
    // text of another type.
    EXPECT_EQ(LevelRushTexts::Info(LevelRushTypes::GAE, 4), "");
}

TEST(LevelRushLocalizationContainerTest, TextsComeByTheirKeysWithTheValueElseTheDefaults) {
    // Holds two of the keys on purpose, so the same lookup shows both a translated text and the
    // fallback to the default for the others.
    const std::map<std::string, std::string> known{
        {"level_rush.stage", "Etappe"},
        {"level_rush.sku_info", "In {0} min: more!"},
    };
    const LevelRushLocalize localize = [&known](const std::string& key, const std::string& defaultText) {
        const auto found = known.find(key);
        return found == known.end() ? defaultText : found->second;
    };
    using Texts = LevelRushLocalizationContainer;
    EXPECT_EQ(Texts::GetStageLabel(2, localize), "Etappe 2");
    // The minutes replace {0} after the lookup, so a translation can place the number where its
    // language needs it.
    EXPECT_EQ(Texts::GetInfoText(LevelRushTypes::SKU, 3, localize), "In 3 min: more!");
    EXPECT_EQ(Texts::GetInfoText(LevelRushTypes::TROPHY, 3, localize),
              "Solve levels in 3 minutes to get more tournament trophies!");
    EXPECT_EQ(Texts::GetInfoText(LevelRushTypes::GAE, 3, localize), "");
    EXPECT_EQ(Texts::GetNewText(localize), "New");
    EXPECT_EQ(Texts::GetNoRushText(localize), "No Rush");
    EXPECT_EQ(Texts::GetFinishedText(localize), "Finished");
    EXPECT_EQ(Texts::GetStageLabel(1), "Stage 1") << "without a lookup";
    std::vector<std::string> asked;
    // Records the key and returns the default, which ties each getter to the exact key it asks
    // for. A renamed key would otherwise go unnoticed, since the default text would still appear.
    const LevelRushLocalize record = [&asked](const std::string& key, const std::string& defaultText) {
        asked.push_back(key);
        return defaultText;
    };
    Texts::GetNewText(record);
    Texts::GetStageText(record);
    Texts::GetNoRushText(record);
    Texts::GetFinishedText(record);
    Texts::GetSkuInfoText(1, record);
    Texts::GetTrophyInfoText(1, record);
    // The keys are compared in call order, and one entry per getter means that no getter looks up
    // a second key.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"level_rush.new", "level_rush.stage", "level_rush.no_rush",
                                        "level_rush.finished", "level_rush.sku_info", "level_rush.trophy_info"}));
}

} // namespace
} // namespace Corvella::Tillora::Presentation
