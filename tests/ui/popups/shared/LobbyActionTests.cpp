/*
 * Checks lobby behaviour around popups: rewards, the no-connection offer, a background switch, a
 * slider made of blocks and the offline badge. Queued actions advance only when updated, so those
 * tests step the action queue, the placements and a frame together. Follow-up actions write a line
 * into the journal, from which a test reads whether and in which order they ran. The badge tests
 * bypass the queue: they send messages and look at once at whether the badge is active.
 */
#include "ui/popups/framework/PopupTestSupport.h"

#include "ui/popups/shared/FarmChoiceSlider.h"
#include "ui/popups/shared/NoInternetConnectionLobbyIndicatorView.h"
#include "ui/popups/shared/NoInternetConnectionPopupAction.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"
#include "ui/popups/shared/SwitchBackgroundsAction.h"

#include "framework/app/Messenger.h"
#include "placements/PlacementActionQueue.h"
#include "placements/PlacementTestSupport.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;
using Popups::Testing::Journal;
using Popups::Testing::JournalPopup;

// The non-blocking reward popup, keeping what it was shown with.
class RewardPopupProbe final : public Popups::GenericPopup<NonBlockingRewardPopupInData, Popups::DummyPopupData> {};

class LobbyActionTest : public Popups::Testing::PopupTest, protected PlacementFixture {
protected:
    // The queue takes its owner and logger from objects held by the base classes, which are
    // constructed before it.
    LobbyActionTest()
        : queue(std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner(),
                                                       loggerFactory->CreateLogger("Placements"))) {}
    // Releases the scene while the queue and the placements still exist. Members and bases are
    // destroyed only after this body.
    ~LobbyActionTest() override { ReleaseScene(); }

    // One step updates the queue, then the placements, then runs a frame of 0.1 s. Step(5)
    // therefore covers about half a second, which the tests use to let a popup close and its
    // follow-ups run.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            queue->Update();
            placements->Update();
            Frame(0.1f);
        }
    }
    // A follow-up factory that writes into the journal.
    BaseSkuBundleRewardAction::NewTileActionFactory NewTile() {
        // Only the tile id reaches the journal; the placement and the funnel are ignored. Tile 3
        // gives the line "new_tile(3)".
        return [this](std::int32_t tileId, std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
            return std::make_shared<JournalAction>(PopupTest::journal, "new_tile(" + std::to_string(tileId) + ")");
        };
    }
    // Queued behind the action under test, so its line shows when the rest of the queue got its
    // turn.
    std::shared_ptr<JournalAction> Next() { return std::make_shared<JournalAction>(PopupTest::journal, "next"); }

    std::shared_ptr<PlacementActionQueue> queue;
};

TEST_F(LobbyActionTest, AnEmptyRewardCompletesAtOnceAndShowsNothing) {
    RewardPopupProbe* popup = ScenePopup<RewardPopupProbe>(PopupID::non_blocking_reward_popup);
    // The popup is in the scene and could be shown, so its staying hidden is the action's decision
    // and not a missing popup.
    queue->Add(std::make_shared<NonBlockingRewardAction>(SkuBundle(), nullptr, nullptr, true, NewTile()), 0);
    queue->Add(Next(), 0);
    // A single step has to carry the queue past the empty reward and on to the next action.
    Step();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_NE(std::find(PopupTest::journal.begin(), PopupTest::journal.end(), "next"), PopupTest::journal.end());
}

TEST_F(LobbyActionTest, ARewardShowsThePopupWithItsBundleAndAWonTileFollowsItBeforeTheRestOfTheQueue) {
    struct Case {
        SkuBundle reward;
        bool blockInput;
        Journal followUps;
    };
    const SkuBundle coins{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 5)};
    // The second number of an item is an amount for coins but the tile's id for a tile, which is
    // why this bundle is expected to produce "new_tile(3)".
    const SkuBundle withTile{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 5),
                             SkuItem(static_cast<std::uint16_t>(SkuId::Tile), 3)};
    RewardPopupProbe* popup = ScenePopup<RewardPopupProbe>(PopupID::non_blocking_reward_popup);
    // In the second case "next" is already waiting when the tile action comes into being, yet the
    // tile must run first. A follow-up simply appended to the queue would come out in the wrong
    // order.
    for (const Case& c : {Case{coins, false, {"next"}}, Case{withTile, true, {"new_tile(3)", "next"}}}) {
        queue->Add(std::make_shared<NonBlockingRewardAction>(c.reward, nullptr, nullptr, c.blockInput, NewTile()), 0);
        queue->Add(Next(), 0);
        Step();
        ASSERT_TRUE(popup->IsShowing());
        ASSERT_NE(popup->Data(), nullptr);
        EXPECT_EQ(popup->Data()->Bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 5);
        EXPECT_EQ(popup->Data()->BlockInput, c.blockInput);
        // Drops the lines from showing the popup and from the previous case.
        TakeJournal();
        // The popup is closed as cancelled, which must not stop the tile or the rest of the queue
        // from following.
        popup->Hide(true);
        Step(5);
        Journal followUps;
        for (const std::string& line : TakeJournal()) {
            // The popup writes its own lines into the same journal, so only the follow-ups are
            // kept. The rfind call with position 0 is a prefix test and matches any tile id.
            if (line == "next" || line.rfind("new_tile", 0) == 0) {
                followUps.push_back(line);
            }
        }
        EXPECT_EQ(followUps, c.followUps);
    }
}

class NoInternetActionTest : public LobbyActionTest {
protected:
    NoInternetActionTest() {
        (*placements)["Lobby"];
        placements->Invoke("Lobby");
        popup = ScenePopup(PopupID::no_connection_popup);
    }
    // Keeps each funnel it is called with, so a test can tell both whether the store was asked for
    // and which funnel it was given.
    NoInternetConnectionPopupAction::NoAdsStoreActionFactory Store() {
        return [this](FunnelPtr funnel) -> UiActionPtr {
            storeFunnels.push_back(funnel);
            return std::make_shared<JournalAction>(PopupTest::journal, "store");
        };
    }

    JournalPopup* popup = nullptr;
    std::vector<FunnelPtr> storeFunnels;
};

TEST_F(NoInternetActionTest, OnlyAnUncancelledCloseOpensTheStoreWithTheActionsFunnel) {
    for (const bool cancelled : {true, false}) {
        storeFunnels.clear();
        // Gives the placements a step before the call, since CreateAndRunIfNotBusy returns null
        // while another action is running.
        Step();
        const FunnelPtr funnel = Funnel::Create("LobbyButton", "icon_clicked", std::nullopt);
        auto action = NoInternetConnectionPopupAction::CreateAndRunIfNotBusy(*placements, funnel, Store());
        ASSERT_NE(action, nullptr) << cancelled;
        Step();
        ASSERT_TRUE(popup->IsShowing());
        popup->Hide(cancelled);
        Step(5);
        // Closing as cancelled must not even call the store factory. Closing uncancelled calls it
        // exactly once and passes on the very funnel given at creation, which the pointer
        // comparison checks.
        if (cancelled) {
            EXPECT_TRUE(storeFunnels.empty());
        } else {
            ASSERT_EQ(storeFunnels.size(), 1u);
            EXPECT_EQ(storeFunnels[0], funnel);
        }
    }
}

TEST_F(NoInternetActionTest, WhileAnActionRunsNothingIsCreatedOrShown) {
    auto other = ScenePopup(PopupID::settings);
    // The settings popup keeps the placements busy. The step below is needed for the action to
    // start and show it.
    placements->Invoke(std::make_shared<Popups::PopupAction>(PopupID::settings, nullptr, nullptr, false), 0);
    Step();
    ASSERT_TRUE(other->IsShowing());
    EXPECT_EQ(NoInternetConnectionPopupAction::CreateAndRunIfNotBusy(*placements, nullptr, Store()), nullptr);
    // The null result alone would not rule out a popup queued for later, so another step runs
    // before the check.
    Step();
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(LobbyActionTest, TheBackgroundSwitchCarriesBothBackgroundsAndTheColour) {
    auto* image = Rect("Background", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Image>();
    // The action is only built and inspected, never queued, so the popup id and its data must be
    // complete straight after construction.
    SwitchBackgroundsAction action("farm_day", "farm_night", image, {0.2f, 0.3f, 0.4f, 1.0f}, nullptr, nullptr);
    EXPECT_EQ(action.PopupId(), PopupID::switch_backgrounds_popup);
    auto* data = dynamic_cast<LevelTransitionPopupData*>(action.PopupInData().get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->OldBackground, "farm_day");
    EXPECT_EQ(data->NewBackground, "farm_night");
    EXPECT_EQ(data->BackgroundImage.Get(), image);
    EXPECT_EQ(data->TransitionColor, (Engine::Color{0.2f, 0.3f, 0.4f, 1.0f}));
}

TEST_F(LobbyActionTest, TheChoiceSliderLightsTheWholeBlocksItsValueCovers) {
    struct Case {
        float value;
        int lit;
    };
    auto* go = Rect("Slider", nullptr, {0, 0}, {500, 50})->GetGameObject();
    // The object stays inactive while the slider, the blocks and the value are wired in, so the
    // bar starts only once everything it reads is in place.
    go->SetActive(false);
    auto* slider = go->AddComponent<Engine::UI::Slider>();
    auto* bar = go->AddComponent<FarmChoiceSlider>();
    bar->_slider.Reset(slider);
    std::vector<Engine::UI::Image*> blocks;
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(Rect("Block", go, {0, 0}, {100, 50})->GetGameObject()->AddComponent<Engine::UI::Image>());
        bar->ProgressBlock.emplace_back(blocks.back());
    }
    // Setting the value without notifying means that the two lit blocks in the first check come
    // from the bar's start and not from a change event.
    slider->SetValueWithoutNotify(0.59f);
    go->SetActive(true);
    Frame(0.01f);
    // Counts the blocks at full alpha. The red channel has to stay at 1 in every block, so an
    // unlit block may differ in opacity but not in that channel.
    const auto lit = [&] {
        int count = 0;
        for (const auto* block : blocks) {
            EXPECT_EQ(block->GetColor().r, 1.0f);
            count += block->Alpha() == 1.0f ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(lit(), 2) << "applied once at start";
    // Each of the five blocks stands for 0.2 of the range and only whole ones count: 0.59 / 0.2 =
    // 2.95 lights 2, while 0.2 lights exactly 1. The order makes the count both rise and fall.
    for (const Case& c : {Case{1.0f, 5}, Case{0.0f, 0}, Case{0.59f, 2}, Case{0.2f, 1}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(lit(), c.lit) << c.value;
    }
}

TEST_F(LobbyActionTest, ASliderWithoutBlocksLogsItsName) {
    auto* bar = Rect("EmptyBar", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<FarmChoiceSlider>();
    // Called directly, since this bar has no slider. With no blocks to light it must log an error
    // that names its game object.
    bar->ValueChangeCheck(0.5f);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "ProgressBlock.Count EmptyBar"));
}

class FixedNoAds final : public INoAdsFeature {
public:
    bool active = false;
    bool IsNoAdsActive() const override { return active; }
};

class FixedConnection final : public Http::IHttpConnectionStatusProvider {
public:
    Http::HttpConnectionStatus status = Http::HttpConnectionStatus::NoNetwork;
    Http::HttpConnectionStatus ConnectionStatus() const override { return status; }
};

class IndicatorTest : public LobbyActionTest {
protected:
    IndicatorTest() {
        auto* go = Rect("Indicator", nullptr, {0, 0}, {10, 10})->GetGameObject();
        badge = Rect("Badge", go, {0, 0}, {10, 10})->GetGameObject();
        view = go->AddComponent<NoInternetConnectionLobbyIndicatorView>();
        view->_noInternetConnectionIndicator.Reset(badge);
        // The view keeps working with these two objects, so a test changes their fields later and
        // doesn't set the services again.
        view->SetServices(noAds, connection);
    }

    std::shared_ptr<FixedNoAds> noAds = std::make_shared<FixedNoAds>();
    std::shared_ptr<FixedConnection> connection = std::make_shared<FixedConnection>();
    Engine::GameObject* badge = nullptr;
    NoInternetConnectionLobbyIndicatorView* view = nullptr;
};

TEST_F(IndicatorTest, AConnectionHidesTheBadgeAndItsLossShowsItUnlessNoAdsIsOwned) {
    struct Case {
        Engine::NetworkReachability reachability;
        bool requestSucceeded;
        bool noAdsOwned;
        bool shown;
    };
    using Engine::NetworkReachability;
    // A reachable network with a failed request still counts as offline, as the second case shows.
    // The last case hides the badge although the connection provider still says NoNetwork, so here
    // the view goes by the message.
    for (const Case& c : {Case{NetworkReachability::NotReachable, false, false, true},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, false, false, true},
                          Case{NetworkReachability::NotReachable, false, true, false},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, false, false}}) {
        // Puts the badge into the opposite state first, so a view that ignored the message would
        // fail in every case.
        badge->SetActive(!c.shown);
        noAds->active = c.noAdsOwned;
        Messenger::Send(ConnectionStatusChangedMessage(c.reachability, c.requestSucceeded));
        EXPECT_EQ(badge->ActiveSelf(), c.shown)
            << static_cast<int>(c.reachability) << c.requestSucceeded << c.noAdsOwned;
    }
}

TEST_F(IndicatorTest, ANoAdsChangeShowsTheBadgeOnlyOfflineAndWithoutAnyNoAds) {
    struct Case {
        Http::HttpConnectionStatus status;
        bool noAds;
        bool noInterstitials;
        bool shown;
    };
    using Http::HttpConnectionStatus;
    // Either flag in the message is enough to hide the badge, even while noAds->active stays
    // false. The last case hides it with no flag set, because the connection is available.
    for (const Case& c : {Case{HttpConnectionStatus::NoNetwork, false, false, true},
                          Case{HttpConnectionStatus::NoNetwork, true, false, false},
                          Case{HttpConnectionStatus::NotAvailable, false, true, false},
                          Case{HttpConnectionStatus::Available, false, false, false}}) {
        badge->SetActive(!c.shown);
        connection->status = c.status;
        Messenger::Send(NoAdsStatusChangedMessage(c.noAds, c.noInterstitials));
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << static_cast<int>(c.status) << c.noAds << c.noInterstitials;
    }
}

TEST_F(IndicatorTest, WithoutItsBadgeOrOnceDestroyedTheViewIgnoresTheMessages) {
    // Without a badge the message has nothing to act on, and handling it must not crash.
    view->_noInternetConnectionIndicator.Reset(nullptr);
    Messenger::Send(ConnectionStatusChangedMessage(Engine::NetworkReachability::NotReachable, false));
    view->_noInternetConnectionIndicator.Reset(badge);
    // The badge is put back but inactive. The same offline message would activate it if the
    // destroyed view were still subscribed, so its staying inactive shows that the subscription
    // ended with the view.
    badge->SetActive(false);
    Engine::Object::DestroyImmediate(view);
    Messenger::Send(ConnectionStatusChangedMessage(Engine::NetworkReachability::NotReachable, false));
    EXPECT_FALSE(badge->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora::Testing
