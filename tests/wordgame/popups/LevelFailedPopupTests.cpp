/*
 * Covers what the level-failed popup does on play on, close and back. Play on either starts the
 * level again through the switch controller or opens the out-of-lives popup; leaving goes through
 * a game mode transition and may log an end_level_lobby event. The fixture passes in callbacks and
 * fakes that record these effects, and a journal notes how the popup was closed. The screen to
 * load next is static state shared by all tests, so the fixture resets it before and after each
 * one.
 */
#include "wordgame/moves/MovesTestSupport.h"

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/popups/LevelFailedPopup.h"
#include "wordgame/popups/LevelFailedPopupLayouts.h"
#include "wordgame/popups/QuitPopupServices.h"

#include "platform/frontend/ScreenReader.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/ScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// Keeps the allowClosure flag of each PlayGame call, so one vector shows both how often a level
// was started and with which flag. The other queries answer that there is nothing to report.
class PlayGameRecorder final : public IVistaraSwitchController {
public:
    std::vector<bool> plays;
    std::string CurrentFarmType() const override { return {}; }
    std::optional<std::string> SeasonalRoomFarmType() const override { return std::nullopt; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
    void PlayGame(bool allowClosure) override { plays.push_back(allowClosure); }
};

class CountingLooseProgressHint final : public ILooseProgressHint {
public:
    std::int32_t setups = 0;
    void Setup() override { ++setups; }
};

// The out-of-lives popup, taking its own in-data.
class OutOfLivesProbe final : public Popups::GenericPopup<OutOfLivesPopupInData, Popups::DummyPopupData> {};

// Builds the popup by hand with its two buttons and places a probe under the out-of-lives id, so
// that a test can read the event and in-data which the popup passes on.
class LevelFailedPopupTest : public LevelFlowTest {
protected:
    LevelFailedPopupTest() {
        // Set before the popup is created and shown, so that play on reaches the recorder.
        services->switchController = farmSwitch;
        Larkspire::ScreenManager::OnLoadScreenID = Larkspire::ScreenManager::ScreenIDHome;
        popup = ScenePopup<LevelFailedPopup>(PopupID::level_failed);
        Engine::GameObject* go = popup->GetGameObject();
        yes = Rect("Yes", go, {0, -100}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        close = Rect("Close", go, {250, 250}, {80, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        popup->_yesButton.Reset(yes);
        popup->closeButton.Reset(close);
        popup->SetServices(Services());
        outOfLives = ScenePopup<OutOfLivesProbe>(PopupID::out_of_lives);
        Frame(0.01f);
    }
    ~LevelFailedPopupTest() override {
        // Has to happen here: the popup's services hold lambdas that use hasLife and transitions,
        // and those members are destroyed before the base class destructor runs.
        ReleaseScene();
        Larkspire::ScreenManager::OnLoadScreenID = Larkspire::ScreenManager::ScreenIDHome;
    }

    LevelFailedPopupServices Services() {
        // hasLife is read through a callback each time it is asked for, so a test can change it
        // after SetServices and still affect the popup.
        return {screens, [this] { return hasLife; }, [this](GameMode mode) { transitions.push_back(mode); }, hint};
    }
    // Whether the journal holds `line`; the journal is emptied at every Open.
    bool Journaled(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    void Open() {
        // Cleared before Show, so a closed line found later belongs to this opening.
        journal.clear();
        ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed(), nullptr, nullptr, nullptr, nullptr));
        Run(0.5);
        ASSERT_TRUE(popup->IsShowing());
    }

    std::shared_ptr<PlayGameRecorder> farmSwitch = std::make_shared<PlayGameRecorder>();
    std::shared_ptr<CountingLooseProgressHint> hint = std::make_shared<CountingLooseProgressHint>();
    bool hasLife = true;
    std::vector<GameMode> transitions;
    LevelFailedPopup* popup = nullptr;
    Engine::UI::Button* yes = nullptr;
    Engine::UI::Button* close = nullptr;
    OutOfLivesProbe* outOfLives = nullptr;
};

TEST_F(LevelFailedPopupTest, ShowingSetsUpTheLooseProgressHint) {
    Open();
    EXPECT_EQ(hint->setups, 1);
}

TEST_F(LevelFailedPopupTest, PlayOnWithALifeOrOutsideALevelStartsTheLevelAgain) {
    struct Case {
        bool hasScreen;
        bool hasLife;
    };
    // With a level running a life is needed; in the second case there is neither a level nor a
    // life, and the level must start all the same.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        screens->hasScreen = c.hasScreen;
        hasLife = c.hasLife;
        farmSwitch->plays.clear();
        // Put back to the home screen in each pass, otherwise the "game" left by the first pass
        // would satisfy the check in the second.
        Larkspire::ScreenManager::OnLoadScreenID = Larkspire::ScreenManager::ScreenIDHome;
        Open();
        yes->OnClick().Invoke();
        Run(0.5);
        EXPECT_FALSE(popup->IsShowing()) << c.hasScreen;
        EXPECT_TRUE(Journaled("closed(cancelled=0,onStack=1)")) << c.hasScreen;
        EXPECT_EQ(farmSwitch->plays, std::vector<bool>{false}) << c.hasScreen;
        EXPECT_EQ(Larkspire::ScreenManager::OnLoadScreenID, "game") << c.hasScreen;
        EXPECT_FALSE(outOfLives->IsShowing());
    }
    // Playing on is not leaving, so no mode transition may have been requested in either pass.
    EXPECT_TRUE(transitions.empty());
}

TEST_F(LevelFailedPopupTest, PlayOnWithoutALifeOpensOutOfLivesAndStaysOpen) {
    hasLife = false;
    Open();
    yes->OnClick().Invoke();
    Run(0.5);
    EXPECT_TRUE(popup->IsShowing());
    ASSERT_TRUE(outOfLives->IsShowing());
    ASSERT_NE(outOfLives->EventData(), nullptr);
    EXPECT_EQ(outOfLives->EventData()->Name, "out_of_lives");
    EXPECT_FALSE(outOfLives->EventData()->IsInapp);
    EXPECT_EQ(outOfLives->EventData()->TriggerPlace, "LevelFailed::PlayOn");
    ASSERT_NE(outOfLives->Data(), nullptr);
    EXPECT_EQ(outOfLives->Data()->Source, ScreenSource::Game);
    EXPECT_TRUE(farmSwitch->plays.empty());
    // The home value set by the fixture is untouched, so no level load was prepared.
    EXPECT_EQ(Larkspire::ScreenManager::OnLoadScreenID, "main");
}

TEST_F(LevelFailedPopupTest, TheBackKeyLeavesForTheFarmReportingTheLevelOnlyInTheWordMode) {
    struct Case {
        GameMode mode;
        GameMode previous;
        GameMode target;
        std::vector<std::string> events;
    };
    const std::string event = "end_level_lobby(level_config_id=57, level_id=lvl-57, game_funnel_id=game-funnel)";
    // From the word mode the popup returns to the previous mode, Vistara or SeasonRoom, and logs
    // the event. In the last case the current mode is already Vistara, so the previous Word is
    // ignored, the target is Vistara and nothing is logged.
    for (const Case& c : {Case{GameMode::Word, GameMode::Vistara, GameMode::Vistara, {event}},
                          Case{GameMode::Word, GameMode::SeasonRoom, GameMode::SeasonRoom, {event}},
                          Case{GameMode::Vistara, GameMode::Word, GameMode::Vistara, {}}}) {
        // Events and transitions pile up in the fakes, so both are emptied for the exact
        // comparisons below.
        analytics->recorded.Clear();
        transitions.clear();
        gameManager->mode = c.mode;
        gameManager->previous = c.previous;
        Open();
        ui->Events().BackPressed().Raise();
        Run(0.5);
        EXPECT_FALSE(popup->IsShowing()) << static_cast<int>(c.mode);
        EXPECT_TRUE(Journaled("closed(cancelled=1,onStack=1)"));
        EXPECT_EQ(transitions, std::vector<GameMode>{c.target}) << static_cast<int>(c.previous);
        EXPECT_EQ(Events("end_level_lobby"), c.events) << static_cast<int>(c.mode);
    }
}

TEST_F(LevelFailedPopupTest, TheCloseButtonLeavesForTheFarmOnlyWhileALevelRuns) {
    Open();
    close->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(Journaled("closed(cancelled=1,onStack=1)"));
    EXPECT_EQ(transitions, std::vector<GameMode>{GameMode::Vistara});
    EXPECT_EQ(Events("end_level_lobby").size(), 1u);

    // Without a level the close button only hides the popup. The two counts below therefore stay
    // at the 1 reached in the first half.
    screens->hasScreen = false;
    Open();
    close->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(transitions.size(), 1u);
    EXPECT_EQ(Events("end_level_lobby").size(), 1u);
}

TEST_F(LevelFailedPopupTest, TheShippedTemplateWiresPlayOnAndClose) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    // The loader gets a callback instead of ready services, so the template's popup works on the
    // same fakes as the hand-built one.
    LevelFailedPopupLayouts::Register(*loader, [this] { return Services(); });
    manager->SetLayoutLoader(loader);
    // The hand-built popup was registered for this id by the fixture; clearing the entries lets
    // the template take its place.
    manager->popupInfos.clear();
    ShippedTemplate(PopupID::level_failed, "level_failed_popup.json");

    ASSERT_TRUE(manager->Show(PopupID::level_failed));
    Run(1);
    auto* shipped = dynamic_cast<LevelFailedPopup*>(manager->GetPopupByIdIfLoaded(PopupID::level_failed));
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->_yesButton.Get(), nullptr);
    // Reading the screen as text checks the template's labels together with the order of its
    // buttons: play on first, close second.
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (std::vector<std::string>{"Level failed", "Try the level again?", "[1] Play on", "[2] X"}));
    shipped->_yesButton->OnClick().Invoke();
    Run(1);
    EXPECT_EQ(farmSwitch->plays, std::vector<bool>{false});

    ASSERT_TRUE(manager->Show(PopupID::level_failed));
    Run(1);
    // Fetched anew, since the instance from the first showing may not outlive its closing.
    shipped = dynamic_cast<LevelFailedPopup*>(manager->GetPopupByIdIfLoaded(PopupID::level_failed));
    ASSERT_NE(shipped, nullptr);
    shipped->closeButton->OnClick().Invoke();
    Run(1);
    // A single entry for both showings: the close button asked for the transition, play on did
    // not.
    EXPECT_EQ(transitions, std::vector<GameMode>{GameMode::Vistara});
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Testing
