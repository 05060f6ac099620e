// The boosters-purchasing popup built from the game's layout over the feature's world: view i shows item i, a view
// whose offer cannot run is hidden, a coin or money purchase is presented (never granted again) and closes the
// popup, a cancelled or failed one gives the button back, and the video offers with and without instant use.

#include "BoostersPurchasingWorld.h"

#include "store/boosters/BoostersPurchasingPopup.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/actions/LowEcpmRVAction.h"
#include "placements/PlacementCollection.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/PurchaseResult.h"
#include "store/views/StoreLocalization.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Corvella::Tillora::Testing {
namespace {

using Type = BoostersPurchasingType;
using World = BoostersPurchasingWorld;

// Videos at every placement, valued 2, paying out at once; each value asked and each video shown is kept.
class BoosterVideos final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return available; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 5; }
    // Notes the placement and writes the value before answering, so a test can see where a value
    // was asked even when no video is available.
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) override {
        valued.push_back(placement);
        ecpm = 2;
        return available;
    }
    using IRewardedVideoAds::ShowRewardedVideo;
    // Calls onReward before returning, so the reward is handled inside the show call and no frame
    // passes between the two. The check guards against an empty function, whose call would throw.
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        shown.push_back(placement + " from " + source);
        if (onReward) {
            onReward();
        }
    }
    bool available = true;
    std::vector<std::string> valued;
    std::vector<std::string> shown;
};

// A low-eCPM campaign taking videos valued up to 3, when it runs.
class BoosterOffers final : public LowEcpmRVFeature, public LowEcpmRVCampaign {
public:
    // Above the value of 2 that BoosterVideos reports, so a video falls within this campaign's
    // limit whenever the campaign runs.
    double ecpm() const override { return 3; }
    bool IsReadyToPresent() const override { return true; }
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& campaign) const override {
        // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing.
        // It neither extends this object's life nor deletes it, so the fixture's `offers` must
        // outlive each use of the campaign.
        campaign = std::shared_ptr<const LowEcpmRVCampaign>(std::shared_ptr<void>(), this);
        return running;
    }
    bool running = false;
};

struct ReceivedBoosters {
    std::vector<SkuId> boosters;
};

class BoostersPurchasingPopupTest : public Engine::UI::Testing::UITest {
protected:
    // Wires the popup to the test's doubles and builds it from the layout file. The feature and
    // the two flags are passed as lambdas that read the fixture when asked: the feature is still
    // null here, and tests flip the flags after construction.
    BoostersPurchasingPopupTest() {
        BoostersPurchasingPopupServices services;
        services.Feature = [this] { return feature; };
        services.Player = world.player;
        services.Ads = ads;
        services.LowEcpm = offers;
        services.Placements = placements;
        services.Messenger = messenger;
        services.CanPurchase = [this] { return canPurchase; };
        services.IsFarmMode = [this] { return farm; };
        services.Logger = world.loggerFactory->CreateLogger("BoostersPurchasing");
        auto loader = Popups::PopupLayouts::CreateLoader();
        // Comes before Build, so the loader already knows the popup's type and its services when
        // it meets them in the layout.
        BoostersPurchasingPopup::Register(*loader, services);
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "boosters_purchasing_popup.json");
        // Parsing throws if the layout file cannot be opened or is not valid JSON, so a wrong
        // resource directory fails in the fixture and not later through a null popup.
        Engine::GameObject* object = loader->Build(nlohmann::json::parse(in), canvasObject);
        popup = object->GetComponent<BoostersPurchasingPopup>();
        MessengerExtensions::Register<BoostersPurchasingReceivedMessage>(
            *messenger, received,
            [](ReceivedBoosters& r, BoostersPurchasingReceivedMessage& m) { r.boosters.push_back(m.BoosterType()); });
    }
    // The body runs before the members are destroyed, so a purchase that a test left waiting is
    // ended while the world and the doubles still exist.
    ~BoostersPurchasingPopupTest() override { world.purchasing->CancelPending(); }

    // Has to run before Open, which shows the campaign found here by default. The popup's services
    // pick up the new feature through their lambda, so nothing needs to be registered again.
    void Start(std::vector<BoostersPurchasingItemDto> items = World::ThreeOffers(), bool instantUse = false) {
        world.Add(World::Campaign(1, {0}, std::move(items), instantUse));
        feature = world.Start();
        ASSERT_TRUE(feature->TryGetCampaign(SkuId::Hammer, campaign));
    }
    // Shows the given campaign, or the one from Start when none is given, and then runs three
    // frames so that the popup is up before a test looks at it.
    void Open(bool pregame = false, std::shared_ptr<const BoostersPurchasingCampaign> shown = nullptr) {
        popup->Show(std::make_shared<BoostersPurchasingPopupData>(shown ? shown : campaign, "Hammer", "Smash one tile.",
                                                                  pregame, funnel),
                    nullptr, nullptr, nullptr, nullptr, nullptr);
        Frames(3);
    }
    // Each step advances the game by 0.1 seconds and then pumps the world's queue, so work queued
    // by a finished task gets its turn between frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame(0.1f);
            world.queue.Pump();
        }
    }
    BoostersPurchasingItem& View(std::size_t i) const { return *popup->_items.at(i).Get(); }
    bool ViewShown(std::size_t i) const { return View(i).GetGameObject()->ActiveSelf(); }
    // Presses whichever button the view currently uses, so the same call serves coin, video and
    // money offers. One frame follows; tests that wait for the popup to close run more.
    void Press(std::size_t i) {
        View(i).CurrentButton()->OnClick().Invoke();
        Frames(1);
    }
    bool PopupOpen() const { return popup->GetGameObject()->ActiveSelf(); }
    // Looks through the whole log, so one error keeps the answer true for the rest of the test. A
    // check that nothing failed must come before the step that is meant to fail.
    bool ErrorLogged() const {
        for (const auto& entry : world.logs->Entries()) {
            if (entry.Level >= Logging::LogLevel::Error) {
                return true;
            }
        }
        return false;
    }
    // The actions the popup put on the immediate queues, in order.
    std::vector<UiActionPtr> Queued() const {
        std::vector<UiActionPtr> actions;
        for (const auto& queue : placements->ImmediateQueues()) {
            for (const auto& action : queue->ToArray()) {
                actions.push_back(action);
            }
        }
        return actions;
    }
    // Gives null both when there is no action at the index and when the action there has another
    // type, so a single ASSERT_TRUE covers both.
    template <typename T> std::shared_ptr<T> QueuedAs(std::size_t i = 0) const {
        const auto actions = Queued();
        return i < actions.size() ? std::dynamic_pointer_cast<T>(actions[i]) : nullptr;
    }
    // Invokes the action directly and does not take it off its queue, so it still counts in
    // Queued() afterwards. The wait is limited to 20 frames, two seconds of game time, so a task
    // that hangs fails the test and does not block it.
    void Run(const UiActionPtr& action) {
        auto run = action->InvokeAsync({});
        for (int i = 0; i < 20 && !run.IsCompleted(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(run.IsCompleted());
    }

    // Declared first, so it is built before the members below and destroyed after them.
    World world;
    std::shared_ptr<BoostersPurchasingFeature> feature;
    std::shared_ptr<const BoostersPurchasingCampaign> campaign;
    std::shared_ptr<BoosterVideos> ads = std::make_shared<BoosterVideos>();
    std::shared_ptr<BoosterOffers> offers = std::make_shared<BoosterOffers>();
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<const Funnel> funnel = Funnel::Create("BoostersPurchasing", "hint", std::nullopt);
    ReceivedBoosters received;
    bool canPurchase = true;
    bool farm = false;
    BoostersPurchasingPopup* popup = nullptr;
};

// The three rewards are 1, 2 and 3 hammers, so a view that showed another item's reward would have
// the wrong text. The money view writes its amount in a text of its own and hides the common one.
TEST_F(BoostersPurchasingPopupTest, EachViewShowsItsItemsOfferAndReward) {
    Start({World::Item(Type::Coins, 300), World::Item(Type::ADS, 0, SkuId::Hammer, 2),
           World::Item(Type::USD, 1, SkuId::Hammer, 3)});
    Open();

    EXPECT_EQ(popup->_titleText->Text(), "Hammer");
    EXPECT_EQ(popup->_descriptionText->Text(), "Smash one tile.");
    ASSERT_EQ(popup->_items.size(), 3u);
    EXPECT_EQ(View(0).CurrentButton(), View(0)._coinsButton.Get());
    EXPECT_EQ(View(0)._coinsButtonText->Text(), "300");
    EXPECT_EQ(View(0)._rewardText->Text(), "x1");
    EXPECT_EQ(View(0)._icon->Sprite(), "sku/Hammer") << "the icon table's picture of the reward";
    EXPECT_FALSE(View(0)._videoButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(View(1).CurrentButton(), View(1)._videoButton.Get());
    EXPECT_EQ(View(1)._rewardText->Text(), "x2");
    EXPECT_EQ(View(2).CurrentButton(), View(2)._moneyButton.Get());
    EXPECT_EQ(View(2)._moneyRewardText->Text(), "x3");
    EXPECT_FALSE(View(2)._rewardText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(View(2)._moneyButton->GetGameObject()->ActiveSelf());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(ViewShown(i)) << i;
        EXPECT_EQ(View(i).Item(), campaign->CampaignItems()[i]) << "view " << i << " shows item " << i;
    }
}

struct HiddenCase {
    const char* name;
    bool withAds;
    bool videoAvailable;
    // Group 1 has a payment option in the world's pages and group 2 has none, so 2 makes the money
    // offer impossible to run.
    std::int32_t moneyGroup;
    std::vector<bool> shown;
};

class BoostersPurchasingHiddenViewTest : public BoostersPurchasingPopupTest,
                                         public testing::WithParamInterface<HiddenCase> {};

TEST_P(BoostersPurchasingHiddenViewTest, AnOfferThatCannotRunHidesItsView) {
    const HiddenCase& c = GetParam();
    ads->available = c.videoAvailable;
    if (!c.withAds) {
        BoostersPurchasingPopupServices withoutAds;
        withoutAds.Feature = [this] { return feature; };
        withoutAds.Player = world.player;
        // Replaces the services with a set that has no ads object. This is a different state from
        // ads that have no video ready, though both must hide the video view.
        popup->SetServices(withoutAds);
    }
    Start({World::Item(Type::Coins, 300), World::Item(Type::ADS, 0), World::Item(Type::USD, c.moneyGroup)});
    Open();
    EXPECT_EQ((std::vector<bool>{ViewShown(0), ViewShown(1), ViewShown(2)}), c.shown);
}

// NoAdsAtAll keeps videoAvailable true, so its video view is hidden by the missing ads object
// alone. In each case the coin view stays, and one blocked offer must not hide another view.
INSTANTIATE_TEST_SUITE_P(Offers, BoostersPurchasingHiddenViewTest,
                         testing::Values(HiddenCase{"AllThreeRun", true, true, 1, {true, true, true}},
                                         HiddenCase{"NoVideoNow", true, false, 1, {true, false, true}},
                                         HiddenCase{"NoAdsAtAll", false, true, 1, {true, false, true}},
                                         HiddenCase{"NoOptionOfTheGroup", true, true, 2, {true, true, false}}),
                         [](const testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// Covers a mismatch in both directions: two items for three views, then three items for two views.
// Each time the pairs that exist are filled and the rest is logged.
TEST_F(BoostersPurchasingPopupTest, ViewsAndItemsAreMatchedByIndexAsFarAsBothGo) {
    Start();
    // A campaign of two items (built directly: the feature loads only three) shows in the first two views.
    BoostersPurchasingCampaignDto two =
        World::Campaign(9, {0}, {World::Item(Type::Coins, 100), World::Item(Type::ADS, 0)});
    const auto shortCampaign = std::make_shared<const BoostersPurchasingCampaign>(feature, two);
    Open(false, shortCampaign);
    EXPECT_TRUE(ViewShown(0));
    EXPECT_TRUE(ViewShown(1));
    EXPECT_FALSE(ViewShown(2)) << "a view without an item is hidden";
    EXPECT_TRUE(world.Logged("[BoostersPurchasingPopup] no campaign item for view 2"));

    // Two views for three items: both filled, the item without a view logged.
    popup->Hide(true);
    Frames(5);
    // Shortens the popup's own list of views while it is closed. The next Open then has three
    // items for two views and logs 3 - 2 = 1 item left over.
    popup->_items.pop_back();
    Open();
    EXPECT_EQ(View(0).Item(), campaign->CampaignItems()[0]);
    EXPECT_EQ(View(1).Item(), campaign->CampaignItems()[1]);
    EXPECT_TRUE(world.Logged("[BoostersPurchasingPopup] 1 campaign item(s) without a view"));
}

// One coin short of the price of 100. The refused trade gives no reward to present, yet the popup
// still closes, unlike after a cancelled or failed money purchase.
TEST_F(BoostersPurchasingPopupTest, TooFewCoinsCloseThePopupWithNothingTraded) {
    Start({World::Item(Type::Coins, 100), World::Item(Type::ADS, 0), World::Item(Type::USD, 1)});
    world.GiveCoins(99);
    Open();
    Press(0);
    Frames(5);
    EXPECT_EQ(world.Amount(SkuId::Coins), 99);
    EXPECT_EQ(world.Amount(SkuId::Hammer), 0);
    EXPECT_TRUE(Queued().empty()) << "nothing to present";
    EXPECT_FALSE(PopupOpen());
}

// The 100 coins are spent down to 0 and the player has one hammer, not two. The queued action
// therefore only displays a reward that the trade has already given.
TEST_F(BoostersPurchasingPopupTest, ACoinPurchaseIsTradedOnceAndOnlyPresented) {
    Start({World::Item(Type::Coins, 100), World::Item(Type::ADS, 0), World::Item(Type::USD, 1)});
    world.GiveCoins(100);
    Open();
    Press(0);
    Frames(5);
    EXPECT_EQ(world.Amount(SkuId::Coins), 0);
    EXPECT_EQ(world.Amount(SkuId::Hammer), 1);
    ASSERT_EQ(Queued().size(), 1u);
    const auto shown = QueuedAs<Presentation::SkuBundleRewardAction>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 1);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(BoostersPurchasingPopupTest, AMoneyPurchaseIsPresentedWithTheStoreTextAndNotGrantedAgain) {
    Start();
    Open();

    // The check is read at each press, so turning it off here and on again below needs no new
    // popup. A refused press sends no request and leaves the popup open for the next one.
    canPurchase = false;
    Press(2);
    EXPECT_TRUE(world.purchasing->requests.empty()) << "the purchase check said no";
    EXPECT_TRUE(PopupOpen());

    canPurchase = true;
    Press(2);
    ASSERT_EQ(world.purchasing->pending.size(), 1u);
    EXPECT_EQ(world.purchasing->requests[0].funnel, funnel);
    EXPECT_FALSE(View(2).CurrentButton()->Interactable()) << "disabled while the store answers";
    world.purchasing->pending[0].SetResult(
        PurchaseResult(nullptr, world.purchasing->requests[0].option, funnel, std::any(), false));
    Frames(5);

    EXPECT_EQ(world.Amount(SkuId::Hammer), 0) << "the purchase manager grants it, the popup only shows it";
    ASSERT_EQ(Queued().size(), 1u);
    const auto shown = QueuedAs<Presentation::SkuBundleRewardAction>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 3) << "the option's bundle";
    EXPECT_FALSE(PopupOpen());
}

TEST_F(BoostersPurchasingPopupTest, ACancelledPurchaseIsSilentAndAFailedOneLoggedBothGiveTheButtonBack) {
    Start();
    Open();

    Press(2);
    world.purchasing->CancelPending();
    Frames(3);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(View(2).CurrentButton()->Interactable());
    // Has to be checked before the second purchase, whose failure leaves an error in the same log.
    EXPECT_FALSE(ErrorLogged());

    Press(2);
    // Takes the newest entry, which is the second purchase whether or not the cancelled one is
    // still listed.
    world.purchasing->pending.back().TrySetException(std::make_exception_ptr(InvalidOperationException("store down")));
    Frames(3);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(View(2).CurrentButton()->Interactable());
    EXPECT_TRUE(ErrorLogged());
    EXPECT_TRUE(Queued().empty());
}

// Follows an instant-use video from the press to the payout: the popup stays open and remembers
// the booster, and the reward then adds it, sends the message, forgets it and closes the popup.
TEST_F(BoostersPurchasingPopupTest, AnInstantUseVideoAddsTheBoosterOnceAndTheButtonUsesIt) {
    Start(World::ThreeOffers(), true);
    Open();
    Press(1);
    EXPECT_TRUE(PopupOpen()) << "open until the video pays";
    ASSERT_TRUE(popup->LastBoosterWon());
    const auto video = QueuedAs<AdsRewardedVideoAction>();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->AdPlacement(), BoostersPurchasingPopup::PlacementType);
    EXPECT_EQ(video->Sender(), BoostersPurchasingPopup::Sender);
    EXPECT_TRUE(video->SkipProgressNotification());
    // With instant use the video's value is asked at the popup's own placement; without it the
    // value is asked at Task.
    EXPECT_EQ(ads->valued, std::vector<std::string>{"BoostersPurchasing"});

    Run(video);
    Frames(5);
    EXPECT_EQ(world.Amount(SkuId::Hammer), 1);
    EXPECT_EQ(received.boosters, std::vector<SkuId>{SkuId::Hammer});
    EXPECT_FALSE(popup->LastBoosterWon()) << "forgotten";
    EXPECT_FALSE(PopupOpen());
    // The one action is the video itself, still queued because Run does not remove it. A
    // presentation would make the count 2.
    EXPECT_EQ(Queued().size(), 1u) << "in a level nothing is presented";

    // Calls the reward directly a second time. The remembered booster is already gone, so the call
    // returns null and neither the inventory nor the messages change.
    EXPECT_EQ(popup->RewardUserForAdsVideo(), nullptr);
    EXPECT_EQ(world.Amount(SkuId::Hammer), 1) << "a second reward call adds nothing";
    EXPECT_EQ(received.boosters.size(), 1u);
}

TEST_F(BoostersPurchasingPopupTest, OnTheFarmTheInstantUseBoosterIsAlsoPresented) {
    farm = true;
    Start(World::ThreeOffers(), true);
    Open();
    Press(1);
    Run(QueuedAs<AdsRewardedVideoAction>());
    // The video stays at index 0 and the presentation follows at index 1. The amount of 1 below
    // shows that presenting the booster does not add it again.
    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_TRUE(QueuedAs<Presentation::SkuBundleRewardAction>(1));
    EXPECT_EQ(world.Amount(SkuId::Hammer), 1);
}

TEST_F(BoostersPurchasingPopupTest, AVideoWithoutInstantUseFromThePreGamePickClosesAtOnceAndGrantsQuietly) {
    Start(World::ThreeOffers(), false);
    Open(true);
    Press(1);
    Frames(5);
    EXPECT_FALSE(PopupOpen()) << "closed before the video played";
    EXPECT_FALSE(popup->LastBoosterWon());
    const auto video = QueuedAs<AdsRewardedVideoAction>();
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->SkipProgressNotification()) << "no progress notification from the pre-game pick";
    EXPECT_EQ(video->AdPlacement(), "BoostersPurchasing");
    EXPECT_EQ(ads->valued, std::vector<std::string>{"Task"}) << "its value is asked at Task";

    // The popup is already closed at this point, so the grant must not depend on it being open.
    Run(video);
    EXPECT_EQ(world.Amount(SkuId::Hammer), 1);
    EXPECT_TRUE(received.boosters.empty()) << "not used at once";
}

// The counterpart of the pre-game case: the campaign is the same and just the pregame flag
// differs, so that flag alone decides whether the progress notification is skipped.
TEST_F(BoostersPurchasingPopupTest, AVideoWithoutInstantUseInALevelShowsTheProgressNotification) {
    Start(World::ThreeOffers(), false);
    Open(false);
    Press(1);
    const auto video = QueuedAs<AdsRewardedVideoAction>();
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->SkipProgressNotification());
}

// The video is worth 2 and the offer takes videos up to 3, so pressing the video button queues the
// low-value offer, with instant use and without it.
TEST_F(BoostersPurchasingPopupTest, ALowValueVideoRunsTheLowEcpmOfferInItsPlace) {
    offers->running = true;
    for (const bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "instant use" : "not instant");
        // Removes the campaign of the previous pass, so the lookup in Start can find just the one
        // with this pass's instant-use setting.
        world.records->config->c->clear();
        Start(World::ThreeOffers(), instant);
        // Empties the queues, so index 0 holds this pass's action and not the offer left from the
        // pass before.
        placements->Reset();
        Open();
        Press(1);
        const auto offer = QueuedAs<LowEcpmRVAction>();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->PlacementType(), "BoostersPurchasing");
        // With instant use the popup is still open because no video has paid. It is closed here so
        // that the next pass starts from a hidden popup.
        popup->Hide(true);
        Frames(5);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
