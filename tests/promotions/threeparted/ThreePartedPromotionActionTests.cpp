// When the three-parted promotion opens: the trigger placements, the lobby buttons' explicit open, the skip without
// purchasing, and what follows a closed popup.

#include "promotions/threeparted/ThreePartedWorld.h"

#include "promotions/threeparted/ThreePartedPromotionAction.h"

#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "ui/popups/framework/PopupServices.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementCollection.h"
#include "puzzle/plugins/FeatureServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Trigger = ThreePartedPromotionTrigger;

// The network answer is a plain flag, so a test can go offline between two events. It starts
// online, and a case that needs the offline branch has to clear the flag itself.
class ThreeActionNetwork final : public INetworkReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// The feature over one campaign of the given trigger, the placements registered, the network as the popups see it.
class ThreeActionWorld : public ThreePartedWorld {
public:
    // Member initialisers run before this body, so the network already exists here. The installed
    // services share that same object, which is why a later change of its flag is seen by code
    // asking the popup environment.
    ThreeActionWorld() {
        auto services = std::make_shared<Popups::PopupServices>();
        services->network = network;
        Popups::PopupEnvironment::Install(services);
    }
    // The environment is installed through a static call and is not a member, so it has to be
    // taken out here or the next test would start with this world's network.
    ~ThreeActionWorld() { Popups::PopupEnvironment::Install(nullptr); }

    // Builds a running campaign with the same three offers for each variant, then registers the
    // listeners against it. It may be called again within a test: the campaign is configured anew
    // and a fresh placement collection replaces the old one, so the listeners of the first start
    // do not answer the later events raised here.
    void StartWith(Trigger trigger, ThreePartedPromotionType type = ThreePartedPromotionType::Default,
                   std::optional<std::string> text = std::nullopt) {
        auto dto = CampaignOf(4, type, {{1, 11}, {2, 12, true}, {3, 13, true}});
        dto.tr = trigger;
        dto.aStr = std::move(text);
        Configure({dto});
        Start();
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
        ThreePartedPromotionActionServices services;
        // The mode is read when the listener asks, not copied at registration, so a test may set
        // it after StartWith and still steer the next event.
        services.CurrentGameMode = [this] { return mode; };
        ThreePartedPromotionAction::RegisterPlacements(player, *placements, feature, store, services);
    }

    // The actions the placement queued, with their priorities.
    std::vector<std::pair<UiActionPtr, std::int32_t>> Raise(const std::string& placement,
                                                            std::shared_ptr<PlacementArgs> args = nullptr) {
        // Raises one event and returns what it left in the default queue without running it. The
        // copies share ownership of the actions, so they outlive the clearing below.
        placements->Invoke(placement, std::move(args));
        std::vector<std::pair<UiActionPtr, std::int32_t>> queued;
        for (const auto& item : *placements->DefaultQueue()) {
            queued.emplace_back(item.Action, item.Priority);
        }
        // Emptying the queue after each event keeps the results apart: a test raising several
        // events sees in each answer only the actions of that event.
        placements->DefaultQueue()->Clear();
        placements->Update();
        return queued;
    }

    // A missing campaign gives -1 and not 0, so an expectation of "not counted" cannot pass merely
    // because no campaign is running.
    std::int32_t Shows() const { return Active() ? Active()->TriggerFilter().Impressions() : -1; }

    std::shared_ptr<ThreeActionNetwork> network = std::make_shared<ThreeActionNetwork>();
    // Tests start inside a word level. An empty value stands for the case where no game manager
    // can tell the mode.
    std::optional<GameMode> mode = GameMode::Word;
    std::shared_ptr<PlacementCollection> placements;
};

// One event sent to a campaign of one trigger, with the surroundings it happens in and the outcome
// expected.
struct ListenerCase {
    const char* name;
    Trigger trigger;
    const char* placement;
    // The event's integer and text arguments (no text: none given).
    std::int32_t intParam;
    // A text takes precedence over the integer: when it is set, the arguments are made from it
    // alone and intParam is not passed.
    std::optional<std::string> text;
    std::optional<GameMode> mode;
    bool online;
    bool opens;
    // Whether the event was counted by the campaign's filter.
    bool counted;
};

// Each parameter gets its own fixture object and therefore its own world, so the impressions
// counted by one case do not carry over to the next.
class ThreePartedListenerTest : public ::testing::TestWithParam<ListenerCase>, public ThreeActionWorld {};

TEST_P(ThreePartedListenerTest, QueuesAnOpeningOnlyWhenItsConditionsAndTheTriggerHold) {
    const ListenerCase& c = GetParam();
    // Each case runs with the campaign text "Farm_3", also those whose trigger has nothing to do
    // with a location. The Login row opens without any text in its event, which shows that the
    // text does not restrict that trigger.
    StartWith(c.trigger, ThreePartedPromotionType::Default, std::string("Farm_3"));
    ASSERT_NE(Active(), nullptr);
    // Mode and network are set only after the listeners are registered, so these cases also prove
    // that both are looked up at the time of the event.
    mode = c.mode;
    network->reachable = c.online;
    auto args = c.text ? std::make_shared<PlacementArgs>(*c.text) : std::make_shared<PlacementArgs>(c.intParam);
    const auto queued = Raise(c.placement, args);
    // The count is checked before the early return, so the refused events are covered too: they
    // must leave the impressions at 0.
    EXPECT_EQ(Shows(), c.counted ? 1 : 0);
    if (!c.opens) {
        EXPECT_TRUE(queued.empty());
        return;
    }
    ASSERT_EQ(queued.size(), 1u);
    // An opening caused by an event queues at priority 0, while the lobby buttons' explicit open
    // uses 1000.
    EXPECT_EQ(queued[0].second, 0);
    const auto action = std::dynamic_pointer_cast<ThreePartedPromotionAction>(queued[0].first);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Campaign(), Active());
    EXPECT_EQ(action->PopupId(), Popups::PopupID::three_po);
    // The text is compared as the event gave it, not as the campaign spells it: for "fARM_3"
    // against the campaign's "Farm_3" the action must carry "fARM_3". An event without text must
    // leave the action's value empty.
    EXPECT_EQ(action->TaskLocationId(), c.text) << "the text of a task or location is carried along";
    EXPECT_EQ(action->InData()->Campaign, Active());
}

constexpr std::optional<GameMode> InWord = GameMode::Word;
constexpr std::optional<GameMode> OnFarm = GameMode::Vistara;
constexpr std::optional<GameMode> NoGameManager = std::nullopt;

// In each row the last two flags agree: an event that opens nothing costs no impression. The case
// where they part, a claimed team gift, has its own test below. Rows come in contrasting groups
// that change one condition, such as StoreClosed with 0 against 1, or BackToLobby with 2 against
// 16. Row names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, ThreePartedListenerTest,
    ::testing::Values(
        ListenerCase{"Login", Trigger::Login, "AppLoaded", 0, std::nullopt, OnFarm, true, true, true},
        ListenerCase{"LocationInAnyCase", Trigger::LocationCompleted, "LocationCompleted", 0, "fARM_3", OnFarm, true,
                     true, true},
        ListenerCase{"OtherLocation", Trigger::LocationCompleted, "LocationCompleted", 0, "Farm_4", OnFarm, true, false,
                     false},
        ListenerCase{"LocationWithoutText", Trigger::LocationCompleted, "LocationCompleted", 3, std::nullopt, OnFarm,
                     true, false, false},
        ListenerCase{"Task", Trigger::TaskCompleted, "TaskCompleted", 0, "farm_3", OnFarm, true, true, true},
        ListenerCase{"OutOfBoostersOnline", Trigger::OutOfBoosters, "OutOfBoostersExceptHose", 0, std::nullopt, InWord,
                     true, true, true},
        ListenerCase{"OutOfBoostersOffline", Trigger::OutOfBoosters, "OutOfBoostersExceptHose", 0, std::nullopt, InWord,
                     false, false, false},
        // The end of a level counts a completed level itself (ThreePartedLevelCompletedPromotions).
        ListenerCase{"LevelCompletedIsLeftToTheEndOfTheLevel", Trigger::LevelCompleted, "LevelCompleted", 0,
                     std::nullopt, InWord, true, false, false},
        ListenerCase{"BackFromALevel", Trigger::LevelBackToLobby, "BackToLobby", 2, std::nullopt, OnFarm, true, true,
                     true},
        ListenerCase{"BackFromTheSeasonRoom", Trigger::LevelBackToLobby, "BackToLobby", 16, std::nullopt, OnFarm, true,
                     false, false},
        ListenerCase{"StoreClosedInALevel", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0, std::nullopt,
                     InWord, true, true, true},
        ListenerCase{"StoreClosedInPvp", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0, std::nullopt,
                     GameMode::Pvp, true, true, true},
        ListenerCase{"StoreClosedAfterAPurchase", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 1, std::nullopt,
                     InWord, true, false, false},
        ListenerCase{"StoreClosedInTheLobby", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0, std::nullopt,
                     OnFarm, true, false, false},
        ListenerCase{"StoreClosedWithoutGameManager", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0,
                     std::nullopt, NoGameManager, true, false, false},
        ListenerCase{"Purchase", Trigger::AfterPurchase, "Purchase", 0, std::nullopt, InWord, true, true, true},
        ListenerCase{"PiggyClosedInTheLobby", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 0, std::nullopt,
                     OnFarm, true, true, true},
        ListenerCase{"PiggyClosedInALevel", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 0, std::nullopt, InWord,
                     true, false, false},
        ListenerCase{"PiggyBought", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 1, std::nullopt, OnFarm, true,
                     false, false},
        ListenerCase{"WrongWord", Trigger::WrongWord, "WrongWord", 0, std::nullopt, InWord, true, true, true},
        ListenerCase{"Interstitial", Trigger::InterstitialWatched, "InterstitialAdsClosed", 0, std::nullopt, InWord,
                     true, true, true},
        ListenerCase{"AnotherTriggersPlacement", Trigger::LevelCompleted, "Purchase", 0, std::nullopt, InWord, true,
                     false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The mapping is a static function of the type alone, so no world is needed. Only Default and
// TeamGift have popups of their own; the others, None included, share x_three_po.
TEST(ThreePartedPromotionAction, EachVariantOpensItsPopup) {
    EXPECT_EQ(ThreePartedPromotionAction::PopupOf(ThreePartedPromotionType::Default), Popups::PopupID::three_po);
    EXPECT_EQ(ThreePartedPromotionAction::PopupOf(ThreePartedPromotionType::TeamGift),
              Popups::PopupID::three_po_team_gift_popup);
    for (auto type : {ThreePartedPromotionType::Stairs, ThreePartedPromotionType::OnePlusOne,
                      ThreePartedPromotionType::OnePlusTwo, ThreePartedPromotionType::None}) {
        EXPECT_EQ(ThreePartedPromotionAction::PopupOf(type), Popups::PopupID::x_three_po);
    }
}

class ThreePartedActionTest : public ::testing::Test, public ThreeActionWorld {};

// The argument 2 is the one that opens the popup in the BackFromALevel row, so the empty queue
// here is owed to the claimed offers and not to a refused trigger.
TEST_F(ThreePartedActionTest, AClaimedTeamGiftUsesUpTheReturnsShowWithoutOpening) {
    StartWith(Trigger::LevelBackToLobby, ThreePartedPromotionType::TeamGift);
    for (const auto& offer : Active()->Offers()) {
        offer->SetBought();
    }
    ASSERT_TRUE(Active()->IsAllOffersClaimed());
    EXPECT_TRUE(Raise("BackToLobby", std::make_shared<PlacementArgs>(2)).empty());
    EXPECT_EQ(Shows(), 1) << "the event is still counted";
}

// The trigger is None, so the opening cannot come from a trigger match: the button's placement
// names the campaign itself in its arguments.
TEST_F(ThreePartedActionTest, TheButtonsOpenAtTopPriorityOrTellThatTheStoreIsUnavailable) {
    StartWith(Trigger::None, ThreePartedPromotionType::OnePlusTwo);
    // Raise moves its arguments away, so each press gets a newly made object.
    const auto args = [this] {
        return std::make_shared<PlacementArgs>(Active(), Funnel::Create("lobby", "icon", "t"));
    };
    auto queued = Raise("ThreePartedPromotion", args());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].second, 1000);
    const auto action = std::dynamic_pointer_cast<ThreePartedPromotionAction>(queued[0].first);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::x_three_po);
    EXPECT_EQ(action->Funnel()->Trigger(), "icon");

    // The store is up and the network reachable at this point, so the empty queue comes from the
    // argument alone. It also shows that a wrong object does not lead to the store-unavailable
    // action.
    EXPECT_TRUE(Raise("ThreePartedPromotion", std::make_shared<PlacementArgs>(std::string("4"))).empty())
        << "the object must be a campaign";

    // The two reasons for being unavailable are tried one at a time. The store is set back before
    // the network goes down, otherwise the second result could still come from the store.
    store->initialized = false;
    queued = Raise("ThreePartedPromotion", args());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<PurchasingUnavailableAction>(queued[0].first), nullptr);
    store->initialized = true;
    network->reachable = false;
    queued = Raise("ThreePartedPromotion", args());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<PurchasingUnavailableAction>(queued[0].first), nullptr) << "offline";
}

// The ordinary listener neither opens nor counts a completed level, as its row in the table above
// shows. The seam does both, so one finished level comes to exactly one impression.
TEST_F(ThreePartedActionTest, ACompletedLevelOpensThroughTheEndOfTheLevelsSeam) {
    StartWith(Trigger::LevelCompleted);
    ThreePartedLevelCompletedPromotions seam(feature);
    const auto opening = (*placements)["LevelCompleted"];
    const FunnelPtr funnel = Funnel::Create("level", "won", "t");
    const auto action =
        std::dynamic_pointer_cast<ThreePartedPromotionAction>(seam.TryCreateLevelCompletedPromotion(opening, funnel));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Campaign(), Active());
    EXPECT_EQ(action->PopupId(), Popups::PopupID::three_po);
    EXPECT_EQ(action->GetPlacement(), opening);
    EXPECT_EQ(action->Funnel(), funnel);
    EXPECT_EQ(Shows(), 1) << "the level is counted by the seam";

    // The second start brings a new campaign whose count begins at 0. The seam must leave it
    // there, since a refused level may not use up an impression.
    StartWith(Trigger::Login);
    EXPECT_EQ(ThreePartedLevelCompletedPromotions(feature).TryCreateLevelCompletedPromotion(opening, funnel), nullptr)
        << "a campaign of another trigger";
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(ThreePartedLevelCompletedPromotions({}).TryCreateLevelCompletedPromotion(opening, funnel), nullptr)
        << "no feature";
}

// Create picks the running campaign by itself and accepts a null placement and funnel. The store
// goes down only after the action is made, so the test holds only if purchasing is checked when
// the action runs.
TEST_F(ThreePartedActionTest, AQueuedOpeningWithoutPurchasingCompletesWithoutAPopup) {
    StartWith(Trigger::LevelCompleted);
    const auto action = ThreePartedPromotionAction::Create(feature, nullptr, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Campaign(), Active());
    store->initialized = false;
    // No popup manager is installed: an asked popup would end cancelled.
    EXPECT_NO_THROW(Pump(action->InvokeAsync(CancellationToken())));
    EXPECT_EQ(ThreePartedPromotionAction::Create(nullptr, nullptr, nullptr), nullptr);
}

// One variant closed with or without a claim, and the follow-ups expected in queue order.
struct CloseCase {
    const char* name;
    ThreePartedPromotionType type;
    bool purchased;
    // The queue's head after the closing: "reward", "popup".
    std::vector<std::string> follows;
};

class ThreePartedCloseTest : public ::testing::TestWithParam<CloseCase>, public ThreeActionWorld {};

TEST_P(ThreePartedCloseTest, AClaimShowsTheRewardAndReopensTheVariantsThatStayOnOffer) {
    const CloseCase& c = GetParam();
    StartWith(Trigger::LevelCompleted, c.type);
    // Collects the id of the placement that first opened the popup, as carried by the closing
    // event. A closing event without a placement is recorded as "none", so it fails the comparison
    // instead of going unnoticed.
    std::vector<std::string> closedWith;
    (*placements)["ThreePartedPromotionClosed"]->AddListener([&](IUiActionQueue&, PlacementArgs& args) {
        const auto placement = args.ObjectParamAs<Placement>();
        closedWith.push_back(placement ? placement->Id() : "none");
    });
    const auto opening = (*placements)["LevelCompleted"];
    // The action is built directly with a task text so that the reopened popup can be checked for
    // the same campaign, text and placement.
    auto action = std::make_shared<ThreePartedPromotionAction>(feature, Active(), opening,
                                                               Funnel::Create("level", "won", "t"), "task_1");
    const auto queue = placements->DefaultQueue();
    // Something already waiting goes behind the follow-ups.
    queue->Add(std::make_shared<PurchasingUnavailableAction>(nullptr, nullptr), 0);
    // The action is not run from the queue here, so the queue and collection it works with when
    // closing are handed over first. The collection is passed as a raw pointer and stays owned by
    // the fixture.
    action->SetActionQueue(queue);
    action->SetPlacementCollection(placements.get());

    // A claim is told by the out data: with a bundle, here 100 coins, something was bought; made
    // without one, it means a plain closing.
    auto out = c.purchased ? std::make_shared<ThreePartedPromotionOutData>(
                                 std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100)))
                           : std::make_shared<ThreePartedPromotionOutData>();
    action->OnPopupClosed(false, out);

    std::vector<std::string> follows;
    for (const auto& item : *queue) {
        if (const auto reward = std::dynamic_pointer_cast<Presentation::SkuBundleRewardAction>(item.Action)) {
            follows.push_back("reward");
            EXPECT_EQ(reward->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 100);
        } else if (const auto again = std::dynamic_pointer_cast<ThreePartedPromotionAction>(item.Action)) {
            follows.push_back("popup");
            EXPECT_EQ(again->Campaign(), Active());
            EXPECT_EQ(again->TaskLocationId(), std::optional<std::string>("task_1"));
            EXPECT_EQ(again->GetPlacement(), opening);
        } else {
            follows.push_back("other");
        }
    }
    // The action that was already waiting must come last. For Default the whole queue reads
    // reward, popup, other; for Stairs it reads reward, other; for a closing without a claim only
    // other is left.
    auto expected = c.follows;
    expected.push_back("other");
    EXPECT_EQ(follows, expected);
    queue->Clear();
    placements->Update();
    // Comparing the whole list also rules out a second closing event.
    EXPECT_EQ(closedWith, std::vector<std::string>{"LevelCompleted"}) << "after every closing";
}

// The four variants that stay on offer give the reward first and then the popup again, while
// Stairs ends with the reward. The last row uses Default, which does reopen after a claim, so its
// empty list is due to the missing purchase.
INSTANTIATE_TEST_SUITE_P(
    Variants, ThreePartedCloseTest,
    ::testing::Values(CloseCase{"Default", ThreePartedPromotionType::Default, true, {"reward", "popup"}},
                      CloseCase{"OnePlusOne", ThreePartedPromotionType::OnePlusOne, true, {"reward", "popup"}},
                      CloseCase{"OnePlusTwo", ThreePartedPromotionType::OnePlusTwo, true, {"reward", "popup"}},
                      CloseCase{"TeamGift", ThreePartedPromotionType::TeamGift, true, {"reward", "popup"}},
                      CloseCase{"StairsRewardOnly", ThreePartedPromotionType::Stairs, true, {"reward"}},
                      CloseCase{"ClosedWithoutClaim", ThreePartedPromotionType::Default, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Corvella::Tillora::Testing
