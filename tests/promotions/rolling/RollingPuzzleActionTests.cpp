// When the rolling puzzle opens: the trigger placements' listeners with their conditions, and what an opening
// carries to the popup.

#include "promotions/rolling/RollingWorld.h"

#include "promotions/rolling/RollingPuzzleAction.h"

#include "ui/popups/framework/PopupServices.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementCollection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using Trigger = ThreePartedPromotionTrigger;

// The flag is public so that a test can go offline after the services are installed; the popup
// services share this same object, so they see the change at their next query.
class RollingActionNetwork final : public INetworkReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// The feature over one campaign of the given trigger, the listeners registered, the network as the popups see it.
class RollingActionWorld : public RollingWorld {
public:
    // The network member is initialized before this body runs, so the installed services never
    // receive a null pointer.
    RollingActionWorld() {
        auto services = std::make_shared<Popups::PopupServices>();
        services->network = network;
        Popups::PopupEnvironment::Install(services);
    }
    // The environment is installed globally, so it is removed here to keep one test's network from
    // reaching the next.
    ~RollingActionWorld() { Popups::PopupEnvironment::Install(nullptr); }

    // Prepares one campaign and its listeners. The order matters: the puzzle feature has to be
    // started before RegisterPlacements receives it, and the placement collection has to exist
    // before listeners are added. The text is the location or task name that an event is compared
    // with.
    void StartWith(Trigger trigger, std::optional<std::string> text = std::nullopt) {
        auto dto = PuzzleCampaign(7, {{1}, {2}, {3}});
        dto.tr = trigger;
        dto.aStr = std::move(text);
        ConfigurePuzzle({dto});
        StartPuzzle();
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
        RollingPuzzleActionServices services;
        // Reads the mode when a listener asks for it, not at registration, so a test may set it
        // after StartWith. It captures this, so the listeners must not be invoked once the world
        // is gone.
        services.CurrentGameMode = [this] { return mode; };
        RollingPuzzleAction::RegisterPlacements(*placements, puzzle, services);
    }

    // Returns what one event put in the default queue, each action with its priority, and leaves
    // the queue empty so that a later call reports only its own openings. It needs placements to
    // be set, by StartWith or by the test itself.
    std::vector<std::pair<UiActionPtr, std::int32_t>> Raise(const std::string& placement,
                                                            std::shared_ptr<PlacementArgs> args) {
        placements->Invoke(placement, std::move(args));
        // The copied pointers keep the actions alive after the queue is cleared.
        std::vector<std::pair<UiActionPtr, std::int32_t>> queued;
        for (const auto& item : *placements->DefaultQueue()) {
            queued.emplace_back(item.Action, item.Priority);
        }
        // Cleared before Update, so the collected openings are no longer in the default queue when
        // the collection updates.
        placements->DefaultQueue()->Clear();
        placements->Update();
        return queued;
    }

    // The -1 tells a missing campaign apart from one that is active but has not been counted yet,
    // which gives 0.
    std::int32_t Shows() const { return ActivePuzzle() ? ActivePuzzle()->TriggerFilter().Impressions() : -1; }

    std::shared_ptr<RollingActionNetwork> network = std::make_shared<RollingActionNetwork>();
    std::optional<GameMode> mode = GameMode::Word;
    std::shared_ptr<PlacementCollection> placements;
};

// One row of the listener table: the trigger the campaign is configured with, the placement raised
// and its argument, the game mode and network at that moment, and the expected outcome. When text
// is set, the event carries only the text and intParam is not used.
struct RollingListenerCase {
    const char* name;
    Trigger trigger;
    const char* placement;
    std::int32_t intParam;
    // The event's text (none: an integer argument only).
    std::optional<std::string> text;
    // No value means that no game is running.
    std::optional<GameMode> mode;
    bool online;
    // Whether an opening was queued; a queued opening was also counted by the campaign's filter.
    bool opens;
};

// Each row gets a fresh world, so its impression count starts at 0 and one opening gives exactly
// 1.
class RollingPuzzleListenerTest : public ::testing::TestWithParam<RollingListenerCase>, public RollingActionWorld {};

TEST_P(RollingPuzzleListenerTest, QueuesAnOpeningOnlyWhenItsConditionAndTheTriggerHold) {
    const RollingListenerCase& c = GetParam();
    // Every row uses the same campaign text. It only matters for the location and task triggers:
    // the Login row opens although its event has no text.
    StartWith(c.trigger, std::string("Farm_3"));
    ASSERT_NE(ActivePuzzle(), nullptr);
    // Mode and network are set after registration and before Raise, since the listeners judge them
    // when the event arrives.
    mode = c.mode;
    network->reachable = c.online;
    auto args = c.text ? std::make_shared<PlacementArgs>(*c.text) : std::make_shared<PlacementArgs>(c.intParam);
    const auto queued = Raise(c.placement, args);
    // Checked for both outcomes. A refused event must leave the count at 0, so the conditions have
    // to be tested before the campaign's filter counts an impression.
    EXPECT_EQ(Shows(), c.opens ? 1 : 0) << "an event failing its condition is not counted";
    if (!c.opens) {
        EXPECT_TRUE(queued.empty());
        return;
    }
    // Has to stop the test on failure, because the lines below index the first entry.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].second, 0);
    const auto action = std::dynamic_pointer_cast<RollingPuzzleAction>(queued[0].first);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::rolling_puzzle_popup);
    EXPECT_TRUE(action->RequiresInternet());
    // The opening carries the campaign that was active when the event came, and the lobby icon
    // flag is false because a placement caused it.
    EXPECT_EQ(action->InData()->Campaign, ActivePuzzle());
    EXPECT_FALSE(action->InData()->FromLobbyIcon);
    EXPECT_EQ(action->PopupInData(), action->InData());
}

// Short names for the table. A bonus level has no alias, so its row names GameMode::Bonus
// directly.
constexpr std::optional<GameMode> InLevel = GameMode::Word;
constexpr std::optional<GameMode> InLobby = GameMode::Vistara;
constexpr std::optional<GameMode> NoGame = std::nullopt;

// Most rows that open have a neighbour that changes one condition and stays closed. Location text
// ignores case, so "fARM_3" matches "Farm_3" while "Farm_4" and an integer argument do not.
// BackToLobby opens for 2 but not for 16. StoreClosed needs argument 0 and a Word or Bonus game,
// while PiggyBankClosed needs argument 0 and the lobby. The last row raises a placement that
// belongs to another trigger. The row names become test names, so they must be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, RollingPuzzleListenerTest,
    ::testing::Values(
        RollingListenerCase{"Login", Trigger::Login, "AppLoaded", 0, std::nullopt, InLobby, true, true},
        RollingListenerCase{"LocationInAnyCase", Trigger::LocationCompleted, "LocationCompleted", 0, "fARM_3", InLobby,
                            true, true},
        RollingListenerCase{"OtherLocation", Trigger::LocationCompleted, "LocationCompleted", 0, "Farm_4", InLobby,
                            true, false},
        RollingListenerCase{"LocationWithoutText", Trigger::LocationCompleted, "LocationCompleted", 3, std::nullopt,
                            InLobby, true, false},
        RollingListenerCase{"Task", Trigger::TaskCompleted, "TaskCompleted", 0, "farm_3", InLobby, true, true},
        RollingListenerCase{"OutOfBoostersOnline", Trigger::OutOfBoosters, "OutOfBoostersExceptHose", 0, std::nullopt,
                            InLevel, true, true},
        RollingListenerCase{"OutOfBoostersOffline", Trigger::OutOfBoosters, "OutOfBoostersExceptHose", 0, std::nullopt,
                            InLevel, false, false},
        RollingListenerCase{"LevelCompleted", Trigger::LevelCompleted, "LevelCompleted", 0, std::nullopt, InLevel, true,
                            true},
        RollingListenerCase{"BackFromALevel", Trigger::LevelBackToLobby, "BackToLobby", 2, std::nullopt, InLobby, true,
                            true},
        RollingListenerCase{"BackFromTheSeasonRoom", Trigger::LevelBackToLobby, "BackToLobby", 16, std::nullopt,
                            InLobby, true, false},
        RollingListenerCase{"StoreClosedInALevel", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0,
                            std::nullopt, InLevel, true, true},
        RollingListenerCase{"StoreClosedInABonusLevel", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0,
                            std::nullopt, GameMode::Bonus, true, true},
        RollingListenerCase{"StoreClosedAfterAPurchase", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 1,
                            std::nullopt, InLevel, true, false},
        RollingListenerCase{"StoreClosedInTheLobby", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0,
                            std::nullopt, InLobby, true, false},
        RollingListenerCase{"StoreClosedWithoutGame", Trigger::InLevelStoreClosedNoPurchase, "StoreClosed", 0,
                            std::nullopt, NoGame, true, false},
        RollingListenerCase{"Purchase", Trigger::AfterPurchase, "Purchase", 0, std::nullopt, InLevel, true, true},
        RollingListenerCase{"PiggyClosedInTheLobby", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 0,
                            std::nullopt, InLobby, true, true},
        RollingListenerCase{"PiggyClosedInALevel", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 0, std::nullopt,
                            InLevel, true, false},
        RollingListenerCase{"PiggyBought", Trigger::PiggyNotPurchasedLobby, "PiggyBankClosed", 1, std::nullopt, InLobby,
                            true, false},
        RollingListenerCase{"WrongWord", Trigger::WrongWord, "WrongWord", 0, std::nullopt, InLevel, true, true},
        RollingListenerCase{"Interstitial", Trigger::InterstitialWatched, "InterstitialAdsClosed", 0, std::nullopt,
                            InLevel, true, true},
        RollingListenerCase{"AnotherTriggersPlacement", Trigger::LevelCompleted, "Purchase", 0, std::nullopt, InLevel,
                            true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class RollingPuzzleActionTest : public ::testing::Test, public RollingActionWorld {};

TEST_F(RollingPuzzleActionTest, NothingIsRegisteredWithoutAFeature) {
    // Built by hand because StartWith is not called here, and Raise dereferences the collection.
    placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
    // The services are empty as well, so there is no game mode callback; with a null feature no
    // listener is added that could need one.
    RollingPuzzleAction::RegisterPlacements(*placements, nullptr, {});
    EXPECT_TRUE(Raise("AppLoaded", std::make_shared<PlacementArgs>(0)).empty());
}

TEST_F(RollingPuzzleActionTest, TheLobbyIconsOpeningCarriesItsFunnelAndFlag) {
    // With Trigger::None the campaign is only needed as the action's content; the action is built
    // directly instead of through a placement.
    StartWith(Trigger::None);
    const auto funnel = Funnel::Create("lobby", "icon_clicked", "rolling_puzzle");
    RollingPuzzleAction action(ActivePuzzle(), true, nullptr, funnel);
    EXPECT_TRUE(action.InData()->FromLobbyIcon);
    // The same funnel must be reachable both from the data handed to the popup and from the action
    // itself.
    EXPECT_EQ(action.InData()->Funnel, funnel);
    EXPECT_EQ(action.Funnel(), funnel);
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
