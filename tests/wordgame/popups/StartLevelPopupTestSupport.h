/*
 * Lets a test set plain fields, open one of the two popups, click, and read back what happened.
 * The popups get a source that calls Services() when they ask for it, and most lambdas in there
 * capture the fixture and read its fields at call time, so a field changed between two steps takes
 * effect without rebuilding anything. Results gather in the switches list, the retry counter, the
 * recorded analytics and the controller's picks. Because so much points back into the fixture, the
 * scene has to be released before the fixture's own members go.
 */
#pragma once

// The start-level popups on the popup test scene: both popups built in code with their headers, buttons,
// badges and four booster buttons (ants, woodpecker, wand, fireworks), a player profile whose inventory the
// buttons read, a pre-game booster controller over it, and services that record the switches of the game mode,
// the funnel id and the download of a next level.

#include "wordgame/moves/MovesTestSupport.h"

#include "wordgame/popups/StartLevelPopup.h"
#include "wordgame/popups/StartLevelPreGameBoostersPopup.h"

#include "placements/PlacementCollection.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/profile/ProfileTestSupport.h"
#include "ui/popups/framework/MessagePopup.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

// Plain storage for the funnel id and its external flag, which tests read after an opening and may
// reset between openings. Error events sent this way are dropped.
class RecordingApplication final : public IWordGameApplication {
public:
    std::string funnelId;
    bool external = false;
    std::string GameFunnelId() const override { return funnelId; }
    void SetGameFunnelId(std::string id) override { funnelId = std::move(id); }
    bool ExternalGameFunnelId() const override { return external; }
    void SetExternalGameFunnelId(bool value) override { external = value; }
    void LogErrorEvent(std::int32_t, const std::string&) override {}
};

// Offers the buttons it is told to and keeps the callback of a sign-in until Finish.
class FakeLogin final : public IUiLoginCommon {
public:
    LoginButtonStates states;
    std::vector<std::string> started;
    // Holds one callback at a time: a second sign-in started before Finish replaces the first,
    // whose callback is then lost.
    std::function<void()> pending;
    LoginButtonStates GetLoginButtonStates() override { return states; }
    void OnAppleLogin(std::function<void()> onFinally) override { Start("apple", std::move(onFinally)); }
    void OnGoogleLogin(std::function<void()> onFinally) override { Start("google", std::move(onFinally)); }
    // Empties pending before the callback runs, so a callback that starts another sign-in does not
    // have its new entry wiped. Needs a started sign-in; calling an empty function throws
    // std::bad_function_call.
    void Finish() { std::exchange(pending, nullptr)(); }

private:
    void Start(const std::string& name, std::function<void()> onFinally) {
        started.push_back(name);
        pending = std::move(onFinally);
    }
};

// Both popups exist in the scene from the start, closed, and are reopened as often as a test
// needs. State therefore carries over from one opening to the next, which several tests rely on.
class StartLevelTest : public LevelFlowTest {
protected:
    // A fixed result for the hash generator, so that whole event strings can be compared. The
    // Funnel constant of the tests must hold the same text.
    static constexpr const char* FunnelId = "0123456789abcdef0123456789abcdef";

    StartLevelTest() {
        // Comes first because the booster controller and the popups built below read this profile.
        profile.profile->Initialize(profile.record);
        // Preferences are global and outlast a fixture. The keys are deleted and not set to 0,
        // since a missing woodpecker preference counts as on while 0 means off.
        for (const char* key : {"PeckerUnlimited", "AntUnlimited", "pregame_boosters_tip_shown"}) {
            Engine::PlayerPrefs::DeleteKey(key);
        }
        Lexiweave::PreGameBoosterControllerServices s;
        // A shared_ptr with an empty owner points at the player without owning it. It never
        // deletes the player and does not keep it alive, so the profile fixture must outlive the
        // controller.
        s.Player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
        boosters =
            std::make_shared<Lexiweave::PreGameBoosterController>(Lexiweave::PreGameBoosterAssets{}, std::move(s));
        // Needed by the case where Play finds no downloaded level and an error message has to come
        // up.
        message = ScenePopup<Popups::MessagePopup>(Popups::PopupID::message);
        BuildPlain();
        BuildBoosters();
        Frame(0.01f);
    }
    // Releases the scene while this class's members are still alive. Left to the base destructor
    // it would come too late: by then the fields captured by the service lambdas are already
    // destroyed.
    ~StartLevelTest() override { ReleaseScene(); }

    StartLevelPopupServices Services() {
        StartLevelPopupServices s;
        // Captures the fixture and not the value, so setting lastWon after the popups were built
        // still counts.
        s.lastLevelWon = [this] { return lastWon; };
        s.lastBonusLevelWon = [this] { return lastBonusWon; };
        s.application = application;
        s.generateHash = [] { return std::string(FunnelId); };
        s.isNextLevelLoaded = [this] { return nextLevelLoaded; };
        s.retryNextLevelDownloading = [this] { ++retries; };
        s.boosters = boosters;
        s.player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
        // Everything has a price except the one sku in unpriced; its default, None, leaves all
        // four boosters with a cost.
        s.hasCoinCost = [this](SkuId sku) { return sku != unpriced; };
        s.isPlayerInSegments = [this](const std::string& key) { return segments.count(key) > 0; };
        // No setting is configured, so the popups run on the fallback figures they pass in.
        s.configInt = [](const std::string&, std::int32_t fallback) { return fallback; };
        s.screens = screens;
        s.isRunningLevelCompleted = [this] { return levelCompleted; };
        // Logs the mode as its number, so an unforced switch to Word reads "transition 2"; a
        // forced one has " forced" added. No mode is really changed, which leaves gameManager as
        // the test set it.
        s.gameModeTransition = [this](GameMode mode, const GameModeSwitch& flags) {
            switches.push_back("transition " + std::to_string(static_cast<int>(mode)) + (flags.force ? " forced" : ""));
        };
        // Logged with another prefix than the transitions, so a test can tell by which route the
        // level was started. The task is already complete, and nothing waits on a scene load.
        s.switchToWordGame = [this](GameMode mode, bool saga) -> Task<> {
            switches.push_back("word game " + std::to_string(static_cast<int>(mode)) + (saga ? " saga" : ""));
            return Task<>::CompletedTask();
        };
        s.leavingScene = [] { return std::string("Vistara1"); };
        s.navigation = navigation;
        s.nextLevelDifficulty = [this](CancellationToken) {
            return Task<WordGameLevelDifficultyStates>::FromResult(difficulty);
        };
        s.clock = profile.clock;
        s.login = login;
        // Returns what Subscribe gives back, so the popup is able to end the subscription when it
        // closes.
        s.subscribeSignInCompleted = [this](std::function<void()> completed) {
            return signInCompleted.Subscribe(std::move(completed));
        };
        s.placements = placements;
        return s;
    }

    void BuildPlain() {
        plain = ScenePopup<StartLevelPopup>(Popups::PopupID::start_game);
        Engine::GameObject* go = plain->GetGameObject();
        plainHeader = Rect("Header", go, {0, 300}, {600, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        plain->_headerText = {Engine::ObjectPtr<Engine::UI::TextLabel>(plainHeader)};
        plainPlay = Rect("Play", go, {0, -200}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        plainClose = Rect("Close", go, {250, 250}, {80, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        plain->_playLevelButton.Reset(plainPlay);
        plain->_closePopupButton.Reset(plainClose);
        // Stores the function and not its result. It captures this, which is one reason for the
        // release in the destructor.
        plain->SetServicesSource([this] { return Services(); });
    }

    // Builds one booster button: the hint component and the clickable button share an object, with
    // the amount label and the check mark as children. Switching that object off thus hides the
    // whole booster. It is named after its sku.
    Lexiweave::HintButton* HintButtonOf(Engine::GameObject* parent, SkuId sku, SkuId unlimited, float x) {
        Engine::GameObject* go = Rect(ToString(sku), parent, {x, 0}, {150, 150})->GetGameObject();
        auto* button = go->AddComponent<Lexiweave::HintButton>();
        button->Sku = sku;
        button->SkuUnlimited = unlimited;
        button->mainButton.Reset(go->AddComponent<Engine::UI::Button>());
        Engine::GameObject* amount = Rect("Amount", go, {0, 0}, {50, 50})->GetGameObject();
        button->amountText.Reset(amount->AddComponent<Engine::UI::TextLabel>());
        button->v_checkmark.Reset(Rect("Check", go, {0, 0}, {20, 20})->GetGameObject());
        return button;
    }

    void BuildBoosters() {
        withBoosters = ScenePopup<StartLevelPreGameBoostersPopup>(Popups::PopupID::play_game_pboosters);
        Engine::GameObject* go = withBoosters->GetGameObject();
        boostersHeader =
            Rect("Header", go, {0, 300}, {600, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        withBoosters->headerText = {Engine::ObjectPtr<Engine::UI::TextLabel>(boostersHeader)};
        // The four buttons end up at x = -300, -100, 100 and 300; being 150 wide, they stay 50
        // apart.
        float x = -300;
        for (auto [sku, unlimited] :
             {std::pair{SkuId::Ant, SkuId::AntUnlimited}, std::pair{SkuId::Pecker, SkuId::PeckerUnlimited},
              std::pair{SkuId::PreGameMagicWand, SkuId::PreGameMagicWandUnlimited},
              std::pair{SkuId::PreGameFireworks, SkuId::PreGameFireworksUnlimited}}) {
            Lexiweave::HintButton* button = HintButtonOf(go, sku, unlimited, x);
            // The map is for finding a button by sku in a test, while the popup's own list keeps
            // the order of creation.
            hints[sku] = button;
            withBoosters->hintButtons.emplace_back(button);
            x += 200;
        }
        boostersPlay = Rect("Play", go, {0, -200}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        boostersClose = Rect("Close", go, {250, 250}, {80, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        withBoosters->_playGameButton.Reset(boostersPlay);
        withBoosters->_closePopupButton.Reset(boostersClose);
        hard = Rect("Hard", go, {0, 400}, {100, 50})->GetGameObject();
        tough = Rect("Tough", go, {0, 400}, {100, 50})->GetGameObject();
        withBoosters->_hardBadge.Reset(hard);
        withBoosters->_toughBadge.Reset(tough);
        Engine::GameObject* tipObject = Rect("Tip", go, {0, 150}, {400, 100})->GetGameObject();
        tip = tipObject->AddComponent<Lexiweave::PreGameHintsTooltipView>();
        // The tooltip moves or sizes itself through the rect of its own object, while its text
        // sits on a child.
        tip->_tooltipRect.Reset(tipObject->GetComponent<Engine::UI::RectTransform>());
        tipText = Rect("Text", tipObject, {0, 0}, {400, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        tip->_tooltipTextR.Reset(tipText);
        withBoosters->_pregameBoosterActivateTip.Reset(tip);
        loginHolder = Rect("Login", go, {0, -400}, {600, 100})->GetGameObject();
        withBoosters->_loginHolder.Reset(loginHolder);
        apple = Rect("Apple", loginHolder, {-150, 0}, {200, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        google = Rect("Google", loginHolder, {150, 0}, {200, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        withBoosters->_appleButton.Reset(apple);
        withBoosters->_googleButton.Reset(google);
        blocker = Rect("Blocker", go, {0, 0}, {1000, 2000})->GetGameObject();
        // Starts switched off, as it should be active just while a sign-in runs.
        blocker->SetActive(false);
        withBoosters->_touchBlocker.Reset(blocker);
        // Placed under the login holder, so it disappears together with the sign-in buttons when
        // nothing is offered.
        rewardOffered = Rect("Reward", loginHolder, {0, 60}, {200, 40})->GetGameObject();
        withBoosters->_canGiveLoginCoins = {Engine::ObjectPtr<Engine::GameObject>(rewardOffered)};
        withBoosters->SetServicesSource([this] { return Services(); });
    }

    // The log and the analytics are emptied first, so later checks see this opening alone. The
    // in-data may be null, which opens the popup with its defaults. The Closed() callback writes
    // the closing result to the journal.
    void OpenPlain(std::shared_ptr<StartLevelPopupInData> inData) {
        journal.clear();
        analytics->recorded.Clear();
        ASSERT_TRUE(manager->Show(Popups::PopupID::start_game, std::move(inData), Closed(), nullptr, nullptr, nullptr,
                                  nullptr));
        Run(0.5);
        ASSERT_TRUE(plain->IsShowing());
    }
    // Defaults to an opening from the lobby that may be closed. Does not clear switches, errors or
    // retries; a test comparing those across openings has to reset them or count on.
    void OpenBoosters(ScreenSource source = ScreenSource::Lobby, bool allowClosure = true) {
        journal.clear();
        analytics->recorded.Clear();
        ASSERT_TRUE(manager->Show(Popups::PopupID::play_game_pboosters,
                                  std::make_shared<StartLevelPreGameBoosterPopupInData>(source, allowClosure, 1, false),
                                  Closed(), nullptr, nullptr, nullptr, nullptr));
        Run(0.5);
        ASSERT_TRUE(withBoosters->IsShowing());
    }
    // Also removes popups that came up on top, such as the error message, and runs the closing to
    // its end so that the next Show starts from an empty screen.
    void CloseAll() {
        manager->ForceCloseAllPopups();
        Run(0.5);
    }
    // Adds straight to the inventory of the profile record, the way an award arrives, so an open
    // popup can react to it.
    void Give(SkuId sku, std::int64_t amount) {
        profile.record->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount), "Test", "test", nullptr,
                                        SkuTransactionFlags::None, 0);
    }
    // Asks the controller, not the button, so comparing both shows whether they agree. A sku
    // without an entry and one with its check taken off both count as not picked.
    bool Picked(SkuId sku) const {
        const auto& picks = boosters->PickedBoosters();
        const auto found = picks.find(sku);
        return found != picks.end() && found->second.isCheckedForUse;
    }

    // Declared before the controller and so destroyed after it, which the non-owning player
    // pointers depend on.
    ProfileFixture profile;
    std::shared_ptr<Lexiweave::PreGameBoosterController> boosters;
    std::shared_ptr<RecordingApplication> application = std::make_shared<RecordingApplication>();
    // The popups show the number after this one: 0 gives Level 1 and 11 gives Level 12. Replaying
    // a level that is not yet completed shows the number itself.
    std::int32_t lastWon = 0;
    std::int32_t lastBonusWon = 0;
    bool nextLevelLoaded = true;
    bool levelCompleted = false;
    int retries = 0;
    SkuId unpriced = SkuId::None;
    std::set<std::string> segments;
    WordGameLevelDifficultyStates difficulty = WordGameLevelDifficultyStates::Normal;
    std::vector<std::string> switches;

    Popups::MessagePopup* message = nullptr;
    StartLevelPopup* plain = nullptr;
    Engine::UI::TextLabel* plainHeader = nullptr;
    Engine::UI::Button* plainPlay = nullptr;
    Engine::UI::Button* plainClose = nullptr;
    StartLevelPreGameBoostersPopup* withBoosters = nullptr;
    Engine::UI::TextLabel* boostersHeader = nullptr;
    // Indexing with a sku that has no button inserts a null pointer, so tests must stay with the
    // four built above.
    std::map<SkuId, Lexiweave::HintButton*> hints;
    Engine::UI::Button* boostersPlay = nullptr;
    Engine::UI::Button* boostersClose = nullptr;
    Engine::GameObject* hard = nullptr;
    Engine::GameObject* tough = nullptr;
    Lexiweave::PreGameHintsTooltipView* tip = nullptr;
    Engine::UI::TextLabel* tipText = nullptr;
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    Engine::GameObject* loginHolder = nullptr;
    Engine::UI::Button* apple = nullptr;
    Engine::UI::Button* google = nullptr;
    Engine::GameObject* blocker = nullptr;
    Engine::GameObject* rewardOffered = nullptr;
    Event<> signInCompleted;
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
};

} // namespace Corvella::Tillora::Testing
