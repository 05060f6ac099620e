/*
 * Tests the out-of-lives popup: its price label, the coin refill, the rewarded video and what
 * closing does to the level. A refill or a watched video restarts the word mode and clears the
 * level's popups when a level is running, and otherwise just hides the popup. The in-data's source
 * decides whether closing fails the level. The fixture wires a real player, cost provider and
 * out-of-moves controller to fake screens and videos, and OpenFrom stacks the popup over the
 * level's own popups before a test presses a button.
 */
#include "wordgame/moves/MovesTestSupport.h"

#include "wordgame/moves/OutOfMovesController.h"
#include "wordgame/popups/OutOfLivesAction.h"
#include "wordgame/popups/OutOfLivesPopup.h"
#include "wordgame/popups/StartLevelPopupLayouts.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/PlayerTestSupport.h"
#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// Stays open until hidden; stands for the out-of-moves and level-failed popups under the out-of-lives one.
class UnderPopup final : public Popups::DummyPopup {};

// Holds the popup under test with two plain popups that stand in for the level's own, so that
// tests can see whether these were closed along with it.
class OutOfLivesPopupTest : public LevelFlowTest {
protected:
    static constexpr std::int64_t RefillCost = 900;

    OutOfLivesPopupTest() {
        player = MakeTestPlayer(clock);
        SkuCost refill;
        refill.skuId = SkuId::RefillLives;
        refill.coinCost = static_cast<std::int32_t>(RefillCost);
        refill.bundleAmount = 5;
        // The bundle costs 4000 against 900 for the single refill, so a mix-up of the two would
        // show in the label and in the balance.
        refill.bundleCoinCost = 4000;
        SkuCostConfig prices;
        prices.costsArray = std::vector<std::optional<SkuCost>>{refill};
        costs->Reset(&prices);
        outOfMoves = Engine::GameObject::Create("OutOfMoves", canvasObject)->AddComponent<OutOfMovesController>();
        // The last service, the woodpecker, is null; no test here plays one.
        outOfMoves->SetServices({player, costs, screens, gameManager, nullptr});

        outOfMovesPopup = ScenePopup<UnderPopup>(PopupID::out_of_moves);
        levelFailed = ScenePopup<UnderPopup>(PopupID::level_failed);
        message = ScenePopup<Popups::MessagePopup>(PopupID::message);
        popup = ScenePopup<OutOfLivesPopup>(PopupID::out_of_lives);
        Engine::GameObject* go = popup->GetGameObject();
        buy = Rect("Buy", go, {0, -100}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        video = Rect("Video", go, {0, -250}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        close = Rect("Close", go, {250, 250}, {80, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        label = Rect("Refill", go, {0, 0}, {300, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        popup->buyButton.Reset(buy);
        popup->rewardedVideoButton.Reset(video);
        popup->closeButton.Reset(close);
        popup->refillText.Reset(label);
        // Handing over a source instead of a fixed set lets a change of withAds between two
        // openings reach the popup.
        popup->SetServicesSource([this] { return Services(); });
        Frame(0.01f);
    }
    // Releases the scene while the members used by the service lambdas still exist; they are gone
    // by the time the base class destructor runs.
    ~OutOfLivesPopupTest() override { ReleaseScene(); }

    OutOfLivesPopupServices Services() {
        OutOfLivesPopupServices s;
        s.player = player;
        s.costs = costs;
        // Without ads the popup gets a null service, which is a different case from a service that
        // has no video available.
        s.ads = withAds ? videos : nullptr;
        s.addLives = [this](std::int64_t amount) { addedLives.push_back(amount); };
        s.outOfMoves.Reset(outOfMoves);
        s.screens = screens;
        s.restartWordMode = [this] { ++restarts; };
        return s;
    }
    // The level's popups are open (in a level), then the out-of-lives popup over them.
    void OpenFrom(ScreenSource source, bool withLevelPopups = true) {
        // The level's popups go in first so that the out-of-lives popup lies on top of them.
        // Passing false leaves it alone on the stack.
        if (withLevelPopups) {
            ASSERT_TRUE(manager->Show(PopupID::level_failed));
            ASSERT_TRUE(manager->Show(PopupID::out_of_moves));
        }
        // Cleared after the level's popups have opened, so the journal starts with the popup under
        // test.
        journal.clear();
        ASSERT_TRUE(manager->Show(PopupID::out_of_lives, std::make_shared<OutOfLivesPopupInData>(source), Closed(),
                                  nullptr, nullptr, nullptr, nullptr));
        Run(0.5);
        ASSERT_TRUE(popup->IsShowing());
    }
    // How the popup's own hides ended.
    std::vector<std::string> Closings() const {
        std::vector<std::string> found;
        for (const auto& line : journal) {
            // Matches only lines that begin with "closed("; other journal entries, such as the
            // showing ones, are skipped.
            if (line.rfind("closed(", 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    std::int64_t Coins() const { return player->Inventory().GetSkuAmount(SkuId::Coins); }

    std::shared_ptr<Player2> player;
    // The loader delivers no config. The prices come from the Reset call in the constructor
    // instead.
    std::shared_ptr<SkuCostProvider> costs = std::make_shared<SkuCostProvider>(
        [](CancellationToken) -> Task<std::shared_ptr<SkuCostConfig>> { co_return nullptr; });
    std::shared_ptr<FakeRewardedVideos> videos = std::make_shared<FakeRewardedVideos>();
    bool withAds = true;
    std::vector<std::int64_t> addedLives;
    int restarts = 0;
    OutOfMovesController* outOfMoves = nullptr;
    UnderPopup* outOfMovesPopup = nullptr;
    UnderPopup* levelFailed = nullptr;
    Popups::MessagePopup* message = nullptr;
    OutOfLivesPopup* popup = nullptr;
    Engine::UI::Button* buy = nullptr;
    Engine::UI::Button* video = nullptr;
    Engine::UI::Button* close = nullptr;
    Engine::UI::TextLabel* label = nullptr;
};

TEST_F(OutOfLivesPopupTest, ShowingWritesTheSingleCoinCostAndOffersAVideoOnlyWhenOneCanBeShown) {
    struct Case {
        bool withAds;
        bool available;
        bool videoShown;
    };
    // A video is offered only in the first case. In the second the service has none ready, and in
    // the third there is no service although the fake would have had one.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        withAds = c.withAds;
        videos->available = c.available;
        // Emptied so that the sound count of 1 holds for each showing by itself.
        sounds->played.clear();
        OpenFrom(ScreenSource::Lobby, false);
        // The single cost, not the bundle of five.
        EXPECT_EQ(label->Text(), "900");
        EXPECT_EQ(video->GetGameObject()->ActiveSelf(), c.videoShown) << c.withAds << c.available;
        EXPECT_EQ(sounds->Count(Audio::AudioIndex::negative_sound), 1);
        EXPECT_EQ(popup->Source(), ScreenSource::Lobby);
        popup->Hide(true);
        Run(0.5);
    }
    EXPECT_EQ(videos->asked.front(), "OutOfLives");
}

TEST_F(OutOfLivesPopupTest, ClosingFailsTheLevelOnlyWhenOpenedFromIt) {
    struct Case {
        ScreenSource source;
        int fails;
    };
    // The source alone decides: closing fails the level from Game, but not from Lobby or None,
    // although the fake screen reports a running level in all three cases.
    for (const Case& c : {Case{ScreenSource::Lobby, 0}, Case{ScreenSource::Game, 1}, Case{ScreenSource::None, 0}}) {
        screens->screen.fails = 0;
        OpenFrom(c.source, false);
        close->OnClick().Invoke();
        Run(0.5);
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(screens->screen.fails, c.fails) << static_cast<int>(c.source);
        // Comparing the whole list also rules out a second hide; cancelled=1 marks the way out by
        // the close button.
        EXPECT_EQ(Closings(), std::vector<std::string>{"closed(cancelled=1,onStack=1)"}) << static_cast<int>(c.source);
    }
}

TEST_F(OutOfLivesPopupTest, ARefillBoughtDuringALevelClosesTheLevelPopupsAndStartsAMainLevel) {
    // 1000 coins less the refill's 900 leave the 100 expected below.
    SetBalance(*player, SkuId::Coins, 1000);
    OpenFrom(ScreenSource::Game);
    buy->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(outOfMovesPopup->IsShowing());
    EXPECT_FALSE(levelFailed->IsShowing());
    EXPECT_EQ(restarts, 1);
    // The popup was opened from the level, but a purchase is not a cancelled closing, so the level
    // must not be failed on the way to the restart.
    EXPECT_EQ(screens->screen.fails, 0);
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::level_loading), 1);
}

TEST_F(OutOfLivesPopupTest, ARefillOutsideALevelOrWithoutCoinsOnlyHidesThePopup) {
    struct Case {
        const char* name;
        GameMode mode;
        bool hasScreen;
        std::int64_t coins;
        std::int64_t coinsAfter;
    };
    // The first two cases pay 900 of 1000 coins but have no level to restart. The third has a
    // level but is one coin short, so nothing is charged. All three still hide the popup.
    for (const Case& c : {Case{"lobby", GameMode::Vistara, false, 1000, 100},
                          Case{"no active screen", GameMode::Word, false, 1000, 100},
                          Case{"too few coins", GameMode::Word, true, 899, 899}}) {
        gameManager->mode = c.mode;
        screens->hasScreen = c.hasScreen;
        SetBalance(*player, SkuId::Coins, c.coins);
        OpenFrom(ScreenSource::Lobby);
        buy->OnClick().Invoke();
        Run(0.5);
        EXPECT_EQ(Coins(), c.coinsAfter) << c.name;
        EXPECT_FALSE(popup->IsShowing()) << c.name;
        // The popup closes itself after the button press, so the closing is not reported as
        // cancelled, even with too few coins.
        EXPECT_EQ(Closings(), std::vector<std::string>{"closed(cancelled=0,onStack=1)"}) << c.name;
        EXPECT_TRUE(outOfMovesPopup->IsShowing()) << c.name;
        EXPECT_TRUE(levelFailed->IsShowing()) << c.name;
        EXPECT_EQ(restarts, 0) << c.name;
        // The two level popups are still open at this point and would otherwise be carried into
        // the next case.
        manager->ForceCloseAllPopups();
        Run(0.5);
    }
}

TEST_F(OutOfLivesPopupTest, AVideoWithoutNetworkShowsAdsNotReadyAndNoVideo) {
    // The fake videos remain available, so only the missing network can hold the video back.
    network->reachable = false;
    OpenFrom(ScreenSource::Game, false);
    video->OnClick().Invoke();
    Run(0.5);
    EXPECT_TRUE(videos->shown.empty());
    EXPECT_TRUE(message->IsShowing());
    // The message appears in addition to the popup, so the player can still choose another way
    // out.
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(OutOfLivesPopupTest, AWatchedVideoGivesOneLifeAndDuringALevelStartsItAgain) {
    OpenFrom(ScreenSource::Game);
    video->OnClick().Invoke();
    // An ASSERT, because the lines below index the first request and GrantReward takes the last
    // one; both need an entry.
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0].placement, "OutOfLives");
    EXPECT_EQ(videos->shown[0].source, "OutOfLivesPopup");
    ASSERT_NE(videos->shown[0].funnel, nullptr);
    // Pays out the stored request. One life is added, the word mode restarts and the level's
    // popups close together with this one.
    videos->GrantReward();
    Run(0.5);
    EXPECT_EQ(addedLives, std::vector<std::int64_t>{1});
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(OutOfLivesPopupTest, TheLevelCompletedRoutingOpensThePopupAsFromTheLevel) {
    // No in-data is passed in here, so the Game source read at the end must have been supplied by
    // the action.
    const UiActionPtr action = std::make_shared<OutOfLivesAction>(nullptr, nullptr);
    auto* popupAction = dynamic_cast<Popups::PopupAction*>(action.get());
    ASSERT_NE(popupAction, nullptr);
    EXPECT_EQ(popupAction->PopupId(), PopupID::out_of_lives);
    // The task is not awaited; the frames run on the next line carry it far enough for the popup
    // to show.
    Forget(action->InvokeAsync(CancellationToken::None()));
    Run(0.5);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Source(), ScreenSource::Game);
}

TEST_F(OutOfLivesPopupTest, TheShippedTemplateShowsThePriceAndBuysTheRefill) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    StartLevelPopupLayouts::Register(
        *loader, [this] { return Services(); }, nullptr);
    manager->SetLayoutLoader(loader);
    // Removes the hand-built popup's entry so that the id leads to the shipped template.
    manager->popupInfos.clear();
    ShippedTemplate(PopupID::out_of_lives, "out_of_lives_popup.json");
    // With no video available its button stays hidden, which is why the screen text below lists
    // only the refill and the close button.
    videos->available = false;
    SetBalance(*player, SkuId::Coins, 1000);
    // Outside the word mode the refill just hides the popup, so this test stays clear of the
    // restart.
    gameManager->mode = GameMode::Vistara;

    ASSERT_TRUE(manager->Show(PopupID::out_of_lives, std::make_shared<OutOfLivesPopupInData>(ScreenSource::Lobby)));
    Run(1);
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (std::vector<std::string>{"Out of lives", "You have no lives left. Refill them all for coins?",
                                        "[1] Refill 900", "[2] Close"}));
    auto* shipped = dynamic_cast<OutOfLivesPopup*>(manager->GetPopupByIdIfLoaded(PopupID::out_of_lives));
    ASSERT_NE(shipped, nullptr);
    shipped->buyButton->OnClick().Invoke();
    Run(1);
    // The full price was taken once: 1000 - 900 = 100.
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Testing
