// The level rush's element of the level's dropdown over the real feature and plugin on a fake clock: what a level
// start shows, the tip that starts the clock, Alert at 0:30 and the time-is-up popup once at 0:00, buying time
// (coins, the level's new time and its save in one change) and every other close giving the rush up, the
// application's pause, the tournament progress, the completed board and the click while offline.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushDropdownIconController.h"

#include "events/dropdown/WordGameFeatureElementView.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using namespace std::chrono_literals;
using Controller = LevelRushDropdownIconController;
using RushPlugin = WordPuzzleLevelRushPlugin;

// Records what the controller shows; the tip is a real tooltip view with its button.
class RushRecordingElement final : public WordGameFeatureElement {
public:
    // An optional rather than a plain bool, so a call that was never made stays distinct from one
    // made with false.
    void SetVisibleElement(bool shown) override { visible = shown; }
    void SetFeatureOffline(bool isOffline) override { offline = isOffline; }
    void UpdateIcon(const std::string& sprite) override { icons.push_back(sprite); }
    // Keeps just the text alternative of the value and drops the others, so the size of texts
    // counts the clock texts that were pushed and nothing else.
    void UpdateWordGameDropdownInstantly(const DropdownValue& value) override {
        if (const auto* text = std::get_if<std::string>(&value)) {
            texts.push_back(*text);
        }
    }
    void SetElementState(ElementState value) override { state = value; }
    void ShowElementTooltip(std::int32_t tooltip) override { tooltips.push_back(tooltip); }
    // Hands the tip out for the tutorial tooltip alone; any other number gets null, and so does
    // the tutorial one while tip has not been set, as on an element a test makes for itself.
    WordGameFeatureElementTooltipView* GetElementTooltipData(std::int32_t tooltip) override {
        return tooltip == Controller::TutorialTooltip ? tip : nullptr;
    }
    // Raises the click event inherited from the base, which is the path a player's click takes to
    // the controller.
    void Click() { featureClick_.Raise(); }

    // Empty until the first call, so a test can expect that no call was made at all.
    std::optional<bool> visible;
    std::optional<bool> offline;
    std::vector<std::string> icons;
    std::vector<std::string> texts;
    ElementState state = ElementState::Default;
    std::vector<std::int32_t> tooltips;
    // Not owned: the view belongs to its game object in the scene.
    WordGameFeatureElementTooltipView* tip = nullptr;
};

// Joins a real feature, a real plugin and a real game to the controller, and replaces what lies
// around them with recording services. Tests drive time through the level's clock, read the
// results from element, shownPopups and acts, and answer the time-is-up popup themselves through
// close.
class LevelRushElementTest : public Engine::UI::Testing::UITest {
protected:
    LevelRushElementTest() {
        auto stages = Testing::ThreeFiveSeven();
        // Three minutes for the first stage is the 180 s the tests count from: the text starts at
        // 3:00, 150 s of play reach 0:30 and 180 s reach 0:00.
        stages[0].minutes = 3;
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, stages)});
        feature = rush.Start();
        rush.Started(*feature);
        level->registry.Add<LevelRushFeature>(feature);
        // A known balance of 1000, so that a purchase at 100 shows up as 900 and a refused one as
        // no change.
        rush.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 1000), SkuTransactionContext());

        // The tip is a live object under the canvas with its own button, so pressing that button
        // runs the view's real handler and not a shortcut of the test.
        Engine::GameObject* tipObject = Engine::GameObject::Create("Tip", canvasObject);
        element->tip = tipObject->AddComponent<WordGameFeatureElementTooltipView>();
        tipButton = Engine::GameObject::Create("Ok", tipObject)->AddComponent<Engine::UI::Button>();
        element->tip->mainButton.Reset(tipButton);

        // The controller has to listen on the same messenger the tests send through, otherwise the
        // level start and the board messages would not reach it.
        services->Messenger = rush.messenger;
        // Reads the member at the moment of the call, so after a second Play the controller meets
        // the new plugin and not the one it was created beside.
        services->CurrentPlugin = [this] { return plugin.get(); };
        services->IsFeaturePaused = [this] { return feature->IsPaused(); };
        // Opens nothing: it keeps the data and the close callback, so the popup stays unanswered
        // until a test calls close with the out-data it wants.
        services->ShowTimeIsUp =
            [this](std::shared_ptr<LevelRushPopupInData> inData,
                   std::function<void(std::shared_ptr<const LevelRushBuyTimeClosePopupData>)> closed) {
                shownPopups.push_back(inData);
                close = std::move(closed);
            };
        // The purchase itself is the feature's real one, so coins are really taken or refused; the
        // log entry is written before the attempt and therefore tells of the try, not of its
        // success.
        services->BuyExtraTime = [this](const Popups::FunnelPtr& funnel) {
            acts.push_back("buy");
            return feature->TryBuyExtraTime(funnel);
        };
        // Writes a mark on both sides of the step, so acts shows whether the purchase and the save
        // fell inside the same change. The step runs at once, before this returns.
        services->InOneChange = [this](const std::function<void()>& step) {
            acts.push_back("change begins");
            step();
            acts.push_back("change ends");
        };
        // The number is read from the plugin's state when the save is asked for, so a save made
        // before the bought time was added would show a different text.
        services->SaveLevel = [this] { acts.push_back("save " + std::to_string(plugin->GetState()->sl) + " s"); };
        services->ShowNoConnection = [this] { acts.push_back("no connection"); };
        // One icon for each stage; a rush without progress is expected to show the first.
        services->CrownIcons = {"crown_1", "crown_2", "crown_3"};
    }
    // The scene goes while the level and the services it reaches through this fixture are still here (its close
    // writes the running clock into the level's save).
    ~LevelRushElementTest() override { runtime->Shutdown(); }

    // A level of "cat" and "top" carrying the rush, started with its element enabled.
    void Play(std::optional<RushPlugin::State> state = std::nullopt) {
        // Each call makes a new plugin and below a new game on it, so a test can play several
        // levels in a loop. Without a state the plugin starts the level fresh; with one it goes on
        // from that state.
        plugin = std::make_shared<RushPlugin>(level->ServiceProvider(), std::move(state));
        game = Testing::ItemGame(*level, Testing::CatTopJson(), {plugin});
        game->Start(0);
        // The controller outlives a single Play and is reused by the next one. A test that has
        // swapped element sets controller to null first, which makes this branch build a
        // controller for the new element.
        if (controller == nullptr) {
            controller = Engine::GameObject::Create("Rush", canvasObject)->AddComponent<Controller>(services, [this] {
                return element;
            });
        }
        // Sent last, because the message is not kept for later listeners: the game has to be
        // running and the controller created before it goes out.
        MessengerExtensions::Send(*rush.messenger, LevelStartedMessage(1, "1"));
    }
    // One second of play on the level's clock and the element's update.
    void Second(int seconds = 1) {
        // Steps one second at a time with an update after each, so every second on the way is
        // seen. A single jump of the clock would skip the moments at 0:30 and 0:00 that the tests
        // look for.
        for (int i = 0; i < seconds; ++i) {
            level->clock->Advance(1s);
            controller->UpdateState();
        }
    }
    // The guard is needed because back() on an empty vector is undefined; no text yet reads as an
    // empty string.
    std::string LastText() const { return element->texts.empty() ? std::string() : element->texts.back(); }
    LevelRushLastLevelData Data() const {
        LevelRushLastLevelData data;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. On failure the test is marked failed and goes on with default data.
        EXPECT_TRUE(plugin->TryGetLevelData(data));
        return data;
    }

    // Declared first and so destroyed last among these members, after the feature, plugin and
    // services that were built from it.
    Testing::RushFixture rush;
    std::shared_ptr<Testing::PluginServices> level = std::make_shared<Testing::PluginServices>();
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<RushPlugin> plugin;
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
    std::shared_ptr<RushRecordingElement> element = std::make_shared<RushRecordingElement>();
    Engine::UI::Button* tipButton = nullptr;
    std::shared_ptr<LevelRushElementServices> services = std::make_shared<LevelRushElementServices>();
    // Not owned: the component lives on its game object in the scene. Null means that the next
    // Play creates one.
    Controller* controller = nullptr;
    std::vector<std::shared_ptr<LevelRushPopupInData>> shownPopups;
    // The callback of the latest popup; empty until the first popup has been asked for.
    std::function<void(std::shared_ptr<const LevelRushBuyTimeClosePopupData>)> close;
    // Service calls in the order they came, which is how the tests check that a save follows its
    // purchase.
    std::vector<std::string> acts;
};

TEST_F(LevelRushElementTest, ALevelStartShowsTheCrownAndTheTimeOrOfflineOrNothing) {
    struct Case {
        const char* name;
        bool paused;
        bool failed;
        std::optional<bool> visible;
        std::optional<bool> offline;
        std::vector<std::string> texts;
        ElementState state;
    };
    // A paused rush still shows its crown, but offline and without a time. A failed one hides the
    // element and never touches the offline flag, hence nullopt there and not false.
    for (const Case& c : {Case{"running", false, false, true, false, {"3:00"}, ElementState::MainIcon},
                          Case{"paused", true, false, true, true, {}, ElementState::Default},
                          Case{"failed", false, true, false, std::nullopt, {}, ElementState::Default}}) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so icons and texts of the case before cannot satisfy
        // this one. It has no tip view; the request for the tooltip is recorded all the same.
        element = std::make_shared<RushRecordingElement>();
        controller = nullptr;
        // Set before Play, because what the element shows is decided when the level start arrives.
        feature->SetPaused(c.paused);
        Play(c.failed ? std::optional<RushPlugin::State>(RushPlugin::State{42, {.s = 2}}) : std::nullopt);
        EXPECT_EQ(element->visible, c.visible);
        EXPECT_EQ(element->offline, c.offline);
        // The icon goes with visibility and not with the clock: the paused case has no text and
        // still expects crown_1.
        EXPECT_EQ(element->icons,
                  c.visible.value_or(false) ? std::vector<std::string>{"crown_1"} : std::vector<std::string>{});
        EXPECT_EQ(element->texts, c.texts);
        EXPECT_EQ(element->state, c.state);
        EXPECT_EQ(element->tooltips, c.texts.empty() ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{1})
            << "the tip only with a running clock";
    }
}

TEST_F(LevelRushElementTest, TheTipStartsTheClockWhichAlertsAtThirtySecondsAndOpensThePopupOnceAtZero) {
    Play();
    Second(20);
    EXPECT_EQ(LastText(), "3:00") << "no time runs before the tip";
    tipButton->Press();
    // The answered tip is remembered among the player's tutorials. The tests that do not care
    // about the tip add this name themselves, and their clock runs from the level start.
    EXPECT_TRUE(level->player->Tutorials().Contains(RushPlugin::TutorialName));
    EXPECT_TRUE(element->tip->IsDisabling()) << "the tip hides";
    // 180 less 149 leaves 31 s, the last second before the alert; the next one reaches 30. Another
    // 29 leave 1 s without a popup, and the one after that opens it.
    Second(149);
    EXPECT_EQ(LastText(), "0:31");
    EXPECT_EQ(element->state, ElementState::MainIcon);
    Second();
    EXPECT_EQ(LastText(), "0:30");
    EXPECT_EQ(element->state, ElementState::Alert);
    Second(29);
    EXPECT_TRUE(shownPopups.empty());
    Second();
    ASSERT_EQ(shownPopups.size(), 1u);
    EXPECT_EQ(shownPopups[0]->Campaign, feature->CurrentCampaign());
    // The service receives a pointer to the base type, so the cast proves which popup's data was
    // sent.
    EXPECT_NE(dynamic_cast<LevelRushTimeIsUpInData*>(shownPopups[0].get()), nullptr);
    Second(5);
    // The frame path is tried as well as the direct update, since both could open the popup a
    // second time.
    controller->Advance(3);
    EXPECT_EQ(shownPopups.size(), 1u) << "zero opens the popup once";
}

// Another tutorial or popup over the level holds the tip back, and takes a shown tip's place: the clock waits for
// the tip's own "OK" all the while, and a press on a tip taken back starts nothing.
TEST_F(LevelRushElementTest, TheTipWaitsForTheLevelToBeFreeAndGivesWayToWhatComesOverIt) {
    bool busy = true;
    // Captured by reference, so flipping busy in the test changes the answer at the controller's
    // next update.
    services->IsLevelBusy = [&busy] { return busy; };
    Play();
    Second(5);
    EXPECT_TRUE(element->tooltips.empty()) << "no tip over another tutorial";
    EXPECT_EQ(LastText(), "3:00");
    busy = false;
    Second();
    EXPECT_EQ(element->tooltips, std::vector<std::int32_t>{1}) << "the tip once the level is free";
    busy = true;
    Second();
    EXPECT_TRUE(element->tip->IsDisabling()) << "the tip gives way";
    // The button object still exists after the tip was taken back, so a late press can reach the
    // handler and has to be ignored there.
    tipButton->Press();
    EXPECT_FALSE(level->player->Tutorials().Contains(RushPlugin::TutorialName)) << "a taken-back tip starts nothing";
    Second(3);
    EXPECT_EQ(LastText(), "3:00");
    busy = false;
    Second();
    EXPECT_EQ(element->tooltips, (std::vector<std::int32_t>{1, 1})) << "the tip again";
    Second(2);
    EXPECT_EQ(element->tooltips.size(), 2u) << "shown once while it stays";
    tipButton->Press();
    EXPECT_TRUE(level->player->Tutorials().Contains(RushPlugin::TutorialName));
    Second(2);
    // Thirteen seconds went by on the level's clock before the OK and none of them count: 180 less
    // the 2 s after it gives 2:58.
    EXPECT_EQ(LastText(), "2:58") << "the clock from the tip's OK";
    busy = true;
    Second();
    EXPECT_EQ(element->tooltips.size(), 2u) << "a watched tip comes no more";
}

// The clock running out while a popup or a story stands over the level holds its popup back (never one popup over
// another) at 0:00 until it has gone; a board completed meanwhile was won out of time: it pays nothing, ends the rush
// and brings no popup after it. The level's own tutorials and tips hold nothing.
TEST_F(LevelRushElementTest, TheClockRunningOutUnderAnotherPopupHoldsItsPopupAndAWinMeanwhilePaysNothing) {
    bool busy = false;
    // Covered and busy are separate questions: covered holds back the time-is-up popup, busy holds
    // back the tip. Here busy stays true throughout to show that it has no say over the popup.
    services->IsLevelCovered = [&busy] { return busy; };
    // A tutorial of the level stands over it all along: it holds no time-is-up popup.
    services->IsLevelBusy = [] { return true; };
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won under the other popup" : "the other popup closed");
        // The rush is started again for each round, because the won round ends it and the first
        // round leaves its popup unanswered.
        rush.Started(*feature);
        // Progress of 2 makes the outcome visible: a streak of 0 later means the rush ended, 2
        // that it still waits.
        feature->CurrentCampaign()->AddProgress(2, nullptr);
        shownPopups.clear();
        busy = false;
        Play();
        Second(170);
        busy = true;
        // Ten seconds are left and 15 pass, so the clock runs out 5 s early in this stretch and
        // must stay at 0:00 rather than go below it.
        Second(15);
        EXPECT_EQ(LastText(), "0:00");
        EXPECT_EQ(element->state, ElementState::Alert);
        EXPECT_TRUE(shownPopups.empty()) << "no popup over the other";
        // Taken just before the win, so the comparisons below see a reward paid at completion or
        // after the cover has gone.
        const std::int64_t coins = rush.Coins();
        if (won) {
            // Both words of the level are played first, so the game itself is complete when the
            // message announces it.
            game->PlayWord("cat");
            game->PlayWord("top");
            MessengerExtensions::Send(*rush.messenger, BoardCompletedMessage());
            EXPECT_EQ(rush.Coins(), coins) << "a level won out of time pays nothing";
            EXPECT_EQ(Data().State, LevelRushLevelState::Fail);
            EXPECT_EQ(Data().RewardAmount, 0);
            EXPECT_EQ(feature->CurrentCampaign()->Streak(), 0) << "it ends the rush";
        }
        busy = false;
        Second(3);
        EXPECT_EQ(shownPopups.size(), won ? 0u : 1u) << "the popup once the level is free, for a board not won";
        EXPECT_EQ(rush.Coins(), coins);
        if (!won) {
            EXPECT_EQ(feature->CurrentCampaign()->Streak(), 2) << "the rush waits for the popup's answer";
        }
    }
}

TEST_F(LevelRushElementTest, TheFrameUpdatesOnceASecondWhateverItsFrameRate) {
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    Play();
    // Ten frames of a tenth of a second move the clock and the frame time by the same one second,
    // so one update is due and the texts are 3:00 and 2:59.
    for (int i = 0; i < 10; ++i) {
        level->clock->Advance(100ms);
        controller->Advance(0.1f);
    }
    EXPECT_EQ(LastText(), "2:59");
    EXPECT_EQ(element->texts.size(), 2u) << "the start and one update";
}

TEST_F(LevelRushElementTest, BuyingTimeTakesTheCoinsAddsTheTimeAndSavesTheLevelInOneChangeEachTime) {
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    Play();
    for (int bought = 1; bought <= 2; ++bought) {
        // The first round runs out the stage's 180 s, the second the 60 s that the first purchase
        // added.
        Second(bought == 1 ? 180 : 60);
        ASSERT_EQ(shownPopups.size(), static_cast<std::size_t>(bought));
        auto* inData = dynamic_cast<LevelRushTimeIsUpInData*>(shownPopups.back().get());
        ASSERT_NE(inData, nullptr);
        // Drops what was logged before the purchase, so the comparison below holds its four
        // entries exactly.
        acts.clear();
        ASSERT_TRUE(inData->BuyTime(inData->Funnel));
        // The save reads 60 s, so the time was added before it, and both lie between the marks:
        // coins and time are stored together or not at all.
        EXPECT_EQ(acts, (std::vector<std::string>{"change begins", "buy", "save 60 s", "change ends"}));
        EXPECT_FALSE(inData->BuyTime(inData->Funnel)) << "one purchase per time-up";
        close(std::make_shared<LevelRushBuyTimeClosePopupData>(true));
        // With 60 s left the clock is above the 30 s of the alert, so the element returns from
        // Alert to its normal icon.
        EXPECT_EQ(element->state, ElementState::MainIcon);
        EXPECT_EQ(LastText(), "1:00");
        EXPECT_EQ(rush.Coins(), 1000 - 100 * bought);
    }
    const auto data = Data();
    // Two purchases at 100 add up in the level's data to 2 saves and 200 coins, matching the
    // balance of 800.
    EXPECT_EQ(data.State, LevelRushLevelState::Save);
    EXPECT_EQ(data.SaveCount, 2);
    EXPECT_EQ(data.CoinsSpent, 200);
    EXPECT_TRUE(feature->CurrentCampaign()->IsStarted());
}

TEST_F(LevelRushElementTest, ShortOfCoinsNothingIsTakenOrAdded) {
    // Leaves 50 coins, less than the price of 100.
    rush.player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 950), SkuTransactionContext());
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    Play();
    Second(180);
    ASSERT_EQ(shownPopups.size(), 1u);
    auto* inData = dynamic_cast<LevelRushTimeIsUpInData*>(shownPopups.back().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_FALSE(inData->BuyTime(inData->Funnel));
    EXPECT_EQ(rush.Coins(), 50);
    EXPECT_EQ(Data().SaveCount, 0);
    // Still Started and not Fail: a refused purchase does not end the level, as the popup stays
    // open and has not been closed.
    EXPECT_EQ(Data().State, LevelRushLevelState::Started);
}

TEST_F(LevelRushElementTest, EveryOtherCloseGivesTheRushUpAndHidesTheElement) {
    struct Case {
        const char* name;
        std::shared_ptr<const LevelRushBuyTimeClosePopupData> outData;
    };
    // The third case claims a purchase in its out-data although BuyTime was never called; the
    // controller must go by what was really bought, or the rush would go on unpaid.
    for (const Case& c :
         {Case{"no out-data", nullptr}, Case{"given up", std::make_shared<LevelRushBuyTimeClosePopupData>(false)},
          Case{"said bought, nothing paid", std::make_shared<LevelRushBuyTimeClosePopupData>(true)}}) {
        SCOPED_TRACE(c.name);
        // The case before gave the rush up, so each one begins with a new start and a progress of
        // 2 that has something to lose.
        rush.Started(*feature);
        feature->CurrentCampaign()->AddProgress(2, nullptr);
        level->player->Tutorials().Add(RushPlugin::TutorialName);
        Play();
        Second(180);
        ASSERT_TRUE(close);
        close(c.outData);
        // Cleared so that the ASSERT in the next case proves a new popup and does not pass on the
        // old callback.
        close = nullptr;
        EXPECT_EQ(element->visible, false);
        EXPECT_EQ(Data().State, LevelRushLevelState::Fail);
        // Giving up may leave no current campaign at all; that counts as no progress, and the
        // check avoids reading through null.
        EXPECT_EQ(feature->CurrentCampaign() ? feature->CurrentCampaign()->Progress() : 0, 0);
        EXPECT_EQ(rush.Coins(), 1000);
    }
}

TEST_F(LevelRushElementTest, TimeInTheBackgroundIsNotPlayTime) {
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    Play();
    Frame(0.01f);
    Second(10);
    runtime->SetPause(true);
    // Ten minutes, far more than the 170 s left: were they counted, the clock would stand at 0:00.
    // Only the 10 s before and the 1 s after count, 180 - 11 = 169 s or 2:49.
    level->clock->Advance(600s);
    runtime->SetPause(false);
    Second();
    EXPECT_EQ(LastText(), "2:49");
}

// The level's save follows its board; going to the background or closing, the game may end there, so the running
// clock is written into it then (one change of the player record). A clock that does not run has nothing to write.
TEST_F(LevelRushElementTest, GoingToTheBackgroundOrClosingWritesTheRunningClockIntoTheLevelsSave) {
    struct Case {
        const char* name;
        bool tipAnswered;
        bool close;
        std::vector<std::string> acts;
    };
    const std::vector<std::string> written{"change begins", "save 170 s", "change ends"};
    // The order matters. The tutorial name stays with the player once added, so the case without
    // it comes first, and the shutdown comes last because the scene is gone after it.
    for (const Case& c : {Case{"the tip not answered, the clock off", false, false, {}},
                          Case{"to the background", true, false, written}, Case{"closed", true, true, written}}) {
        SCOPED_TRACE(c.name);
        if (c.tipAnswered) {
            level->player->Tutorials().Add(RushPlugin::TutorialName);
        }
        Play();
        Frame(0.01f);
        Second(10);
        // Leaves just what the pause or the shutdown itself causes; 10 s of play make the expected
        // save 170 s.
        acts.clear();
        if (c.close) {
            runtime->Shutdown();
        } else {
            runtime->SetPause(true);
            // Resumed before the check, so the single expected save also shows that coming back
            // writes nothing more.
            runtime->SetPause(false);
        }
        EXPECT_EQ(acts, c.acts);
    }
}

TEST_F(LevelRushElementTest, TournamentProgressReachesTheLevelWhileEnabledAndACompletedBoardEndsTheAlert) {
    level->player->Tutorials().Add(RushPlugin::TutorialName);
    Play();
    MessengerExtensions::Send(*rush.messenger, TournamentProgressChangedMessage(5));
    MessengerExtensions::Send(*rush.messenger, TournamentProgressChangedMessage(10));
    // The two messages add up, 5 + 10; a plugin that kept the latest value would hold 10.
    EXPECT_EQ(Data().TrophiesEarned, 15);
    Second(150);
    ASSERT_EQ(element->state, ElementState::Alert);
    // Completion takes the element from Alert to Default, not back to the main icon as a purchase
    // does.
    MessengerExtensions::Send(*rush.messenger, BoardCompletedMessage());
    EXPECT_EQ(element->state, ElementState::Default);
    // Disabling the object ends its listening; had the next message arrived, the total would be
    // 22.
    controller->GetGameObject()->SetActive(false);
    MessengerExtensions::Send(*rush.messenger, TournamentProgressChangedMessage(7));
    EXPECT_EQ(Data().TrophiesEarned, 15) << "not while disabled";
}

TEST(LevelRushClockText, ReadsMinutesAndSecondsCountingAStartedSecond) {
    struct Case {
        std::chrono::milliseconds left;
        const char* text;
    };
    // Part seconds round up, so 179400 ms still reads 3:00 and a single millisecond reads 0:01:
    // 0:00 appears when no time is left. Negative time is held at zero. Minutes are not padded but
    // seconds take two digits, as in 725 s = 12:05.
    for (const Case& c : {Case{180s, "3:00"}, Case{179400ms, "3:00"}, Case{179s, "2:59"}, Case{30s, "0:30"},
                          Case{1ms, "0:01"}, Case{0ms, "0:00"}, Case{-5s, "0:00"}, Case{725s, "12:05"}}) {
        EXPECT_EQ(Controller::ClockText(c.left), c.text) << c.left.count() << " ms";
    }
}

TEST_F(LevelRushElementTest, AClickOpensTheNoConnectionPopupOnlyWhilePaused) {
    Play();
    element->Click();
    EXPECT_TRUE(acts.empty());
    // Paused after the level start, so the click has to ask for the state of the moment and not
    // use the one seen when the level began.
    feature->SetPaused(true);
    element->Click();
    EXPECT_EQ(acts, std::vector<std::string>{"no connection"});
}

} // namespace
} // namespace Corvella::Tillora::Presentation
