// The stand-in registrations of the action classes whose rules come with their features' own work, run
// through the start-up's wiring.

#include "AMPlacementsTestSupport.h"
#include "placements/PlacementTestSupport.h"

#include "account/AccountDeletionConfirmationAction.h"
#include "account/DeeplinkGiftAction.h"
#include "account/GdprAction.h"
#include "account/InviteGiftAction.h"
#include "account/JoinMailingListAction.h"
#include "account/NoInternetConnectionUserWarningAction.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "dailypuzzle/DailyWordAction.h"
#include "dailypuzzle/DailyWordCalendarAction.h"
#include "events/LevelRushAction.h"
#include "promotions/RollingPuzzleAction.h"
#include "promotions/ThreePartedPromotionPlacements.h"
#include "rewards/DailyBonusAction.h"
#include "rewards/DormantCalendarAction.h"
#include "rewards/PiggyBreakPopupAction.h"
#include "rewards/StampCardAction.h"
#include "rewards/WelcomeBackGiftAction.h"
#include "store/actions/PersonalOfferAction.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/actions/RollingInappsChallengeAction.h"
#include "store/actions/StoreOfferAction.h"
#include "teams/TeamsLobbyButtonTutorialAction.h"
#include "tournaments/TeamsTournamentAction.h"
#include "tournaments/TournamentsAction.h"
#include "wordgame/game/LevelPopupData.h"
#include "wordgame/screen/SideWidgetServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Corvella::App {

namespace {

using namespace Tillora;

// Registers the placement rows of many action classes and compares which placement ids exist
// afterwards. RegisterAll goes through the start-up wiring: a registration function is set under
// each class's name, Init follows, and the ids are read back from the collection. Other tests call
// RegisterPlacements directly on a fixture's collection, to see that an invoked placement queues
// nothing and that the rows leave the collection reachable. As ids are gathered in a set, an id
// shared by several classes appears once.
std::set<std::string> Registered(const PlacementCollection& placements) {
    std::set<std::string> ids;
    for (const auto& [id, placement] : placements) {
        ids.insert(id);
    }
    return ids;
}

// Each call works on a fixture of its own, so the ids of one call cannot leak into the next. The
// feature goes only to the rolling puzzle, and null means that it is missing.
std::set<std::string> RegisterAll(std::shared_ptr<void> feature) {
    Tillora::Testing::PlacementFixture fixture;
    auto wiring = Testing::QuietPlacementsWiring(fixture.placements);
    wiring->SetRegistration("AccountDeletionConfirmationAction",
                            [](auto& p) { AccountDeletionConfirmationAction::RegisterPlacements(p); });
    wiring->SetRegistration("DailyBonusAction", [](auto& p) { DailyBonusAction::RegisterPlacements(p); });
    wiring->SetRegistration("DormantCalendarAction", [](auto& p) { DormantCalendarAction::RegisterPlacements(p); });
    wiring->SetRegistration("GdprAction", [](auto& p) { GdprAction::RegisterPlacements(p); });
    wiring->SetRegistration("DeeplinkGiftAction", [](auto& p) { DeeplinkGiftAction::RegisterPlacements(p); });
    wiring->SetRegistration("WelcomeBackGiftAction", [](auto& p) { WelcomeBackGiftAction::RegisterPlacements(p); });
    wiring->SetRegistration("JoinMailingListAction", [](auto& p) { JoinMailingListAction::RegisterPlacements(p); });
    wiring->SetRegistration("StampCardAction", [](auto& p) { StampCardAction::RegisterPlacements(p); });
    wiring->SetRegistration("InviteGiftAction", [](auto& p) { InviteGiftAction::RegisterPlacements(p); });
    wiring->SetRegistration("PersonalOfferAction", [](auto& p) { PersonalOfferAction::RegisterPlacements(p); });
    // The seasonal quest's row (events/seasonalquest/views) has its own tests.
    wiring->SetRegistration("SeasonalQuestAction", [](auto&) {});
    // The three-parted promotion's row has its own tests (promotions/threeparted).
    wiring->SetRegistration("ThreePartedPromotionAction", [](auto&) {});
    // The brilliance award's row has its own tests (events/brilliance/views).
    wiring->SetRegistration("BrillianceLobbyAwardAction", [](auto&) {});
    // The ads' rows (ads/actions) have their own tests.
    wiring->SetRegistration("AdsAction", [](auto&) {});
    // An empty registration adds no ids, so the result holds nothing from this class.
    wiring->SetRegistration("AdsInterstitialAction", [](auto&) {});
    wiring->SetRegistration("AdsOffersAction", [](auto&) {});
    wiring->SetRegistration("DailyWordAction", [](auto& p) { DailyWordAction::RegisterPlacements(p); });
    wiring->SetRegistration("DailyWordCalendarAction", [](auto& p) { DailyWordCalendarAction::RegisterPlacements(p); });
    wiring->SetRegistration("RollingInappsChallengeAction", [](auto& p) {
        // The null arguments are enough here, because the rows are registered but none of them is
        // invoked.
        RollingInappsChallengeAction::RegisterPlacements(nullptr, p, nullptr, nullptr);
    });
    wiring->SetRegistration("TournamentsAction", [](auto& p) { TournamentsAction::RegisterPlacements(p); });
    wiring->SetRegistration("TeamsTournamentAction", [](auto& p) { TeamsTournamentAction::RegisterPlacements(p); });
    wiring->SetRegistration("LevelRushAction", [](auto& p) { LevelRushAction::RegisterPlacements(p); });
    // The weekly bonus's row has its own tests (rewards/popups).
    wiring->SetRegistration("WeeklyBonusAction", [](auto&) {});
    // The puzzle adventure's rows have their own tests (events/adventure).
    wiring->SetRegistration("PuzzleAdventureAction", [](auto&) {});
    wiring->SetRegistration("PuzzleAdventureCollectionAction", [](auto&) {});
    wiring->SetRegistration("PuzzleAdventureTutorialAction", [](auto&) {});
    // The collection events' row has its own tests (challenges/collections/views).
    wiring->SetRegistration("CollectionEventsAction", [](auto&) {});
    wiring->SetRegistration("TeamsLobbyButtonTutorialAction",
                            [](auto& p) { TeamsLobbyButtonTutorialAction::RegisterPlacements(p); });
    wiring->SetRegistration("PiggyBank2PopupAction", [](auto& p) { PiggyBank2PopupAction::RegisterPlacements(p); });
    wiring->SetRegistration("StoreOfferAction", [](auto& p) { StoreOfferAction::RegisterPlacements(p); });
    wiring->SetRegistration("NoInternetConnectionUserWarningAction",
                            [](auto& p) { NoInternetConnectionUserWarningAction::RegisterPlacements(p); });
    wiring->SetRegistration("NoAdsTooltipAction", [](auto&) {});
    wiring->SetRegistration("ChallengeButtonTutorialAction",
                            [](auto& p) { ChallengeButtonTutorialAction::RegisterPlacements(p); });
    // The saga's unlock row has its own tests (events/saga/actions).
    wiring->SetRegistration("SagaLobbyButtonUnlockAction", [](auto&) {});
    wiring->SetRegistration("InstallGiftRewardAction", [](auto&) {});
    // The only registration that depends on the argument, so a difference between two RegisterAll
    // results comes from here. Capturing by reference works because Init is called before this
    // function returns.
    wiring->SetRegistration("RollingPuzzleAction",
                            [&](auto& p) { RollingPuzzleAction::RegisterPlacements(p, feature); });
    wiring->SetRegistration("PiggyBreakPopupAction", [](auto& p) { PiggyBreakPopupAction::RegisterPlacements(p); });
    // Comes after the whole list of registrations and before the ids are read.
    wiring->Init();
    return Registered(*fixture.placements);
}

TEST(AMPlacementStandIns, AMissingPromotionFeatureLeavesOnlyItsRowsOut) {
    // Only whether the pointer is null matters to this test, so an int can serve as the feature.
    const auto withFeature = RegisterAll(std::make_shared<int>(2));
    const auto withoutFeature = RegisterAll(nullptr);

    std::set<std::string> missing;
    for (const auto& id : withFeature) {
        if (!withoutFeature.count(id)) {
            missing.insert(id);
        }
    }
    // These are the ids that no other class in the list registers. An id that the rolling puzzle
    // shares with another class stays in both results and so does not count as missing.
    EXPECT_EQ(missing, (std::set<std::string>{"LocationCompleted", "WrongWord"}));
}

TEST(AMPlacementStandIns, TheirListenersQueueNothing) {
    Tillora::Testing::PlacementFixture fixture;
    // The feature is passed explicitly here, whereas RegisterAll leaves this argument to its
    // default.
    GdprAction::RegisterPlacements(*fixture.placements, std::make_shared<int>(3));
    PiggyBreakPopupAction::RegisterPlacements(*fixture.placements);
    WelcomeBackGiftAction::RegisterPlacements(*fixture.placements);
    // The ids of the three classes together, since they register into the same collection.
    EXPECT_EQ(Registered(*fixture.placements), (std::set<std::string>{"AppLoaded", "BackToLobby", "LevelStarted",
                                                                      "LevelCompleted", "PiggyBankClosed", "Store"}));

    // The rolling puzzle counts the triggers of the three-parted promotion.
    Tillora::Testing::PlacementFixture promotions;
    // Uses a separate fixture, so that the ids registered above do not mix with the rolling
    // puzzle's.
    RollingPuzzleAction::RegisterPlacements(*promotions.placements, std::make_shared<int>(4));
    const auto& triggers = ThreePartedPromotionPlacements::TriggerPlacements;
    // The expectation is built from the promotion's own trigger list, so a trigger added there has
    // to be followed by the rolling puzzle as well.
    EXPECT_EQ(Registered(*promotions.placements), std::set<std::string>(triggers.begin(), triggers.end()));

    bool ended = false;
    // The callback receives whether the run was cancelled, so ended becomes true only for a run
    // that finished normally.
    fixture.placements->Invoke("BackToLobby", nullptr, [&](bool cancelled) { ended = !cancelled; });
    // Checked before Update, so an action queued by the invocation itself would still be in the
    // queue and be counted.
    EXPECT_EQ(fixture.placements->DefaultQueue()->Count(), 0);
    // The end is only required after this update, so the callback may come as late as here.
    fixture.placements->Update();
    EXPECT_TRUE(ended);
}

TEST(AMPlacementStandIns, ExistingActionClassesRegisterTheirQuietRows) {
    Tillora::Testing::PlacementFixture fixture;
    Presentation::SelectLanguageAction::RegisterPlacements(*fixture.placements);
    EXPECT_EQ(Registered(*fixture.placements), (std::set<std::string>{"AppLoaded"}));
    DailyChasePopupAction::RegisterPlacements(*fixture.placements);
    // The collection is the same as above, so AppLoaded from the language action is still in the
    // set.
    EXPECT_EQ(Registered(*fixture.placements), (std::set<std::string>{"AppLoaded", "BackToLobby"}));
    // The rows do not hide the collection a queued action of the class reaches.
    std::shared_ptr<Tillora::Placement> placement;
    // An ASSERT, because the action below is built on this placement and should not get a null
    // one.
    ASSERT_TRUE(fixture.placements->TryGetPlacement("BackToLobby", placement));
    DailyChasePopupAction action(Popups::PopupID::daily_chase_reward, nullptr, placement, nullptr);
    // Given as a raw pointer, so the fixture has to outlive the action.
    action.SetPlacementCollection(fixture.placements.get());
    EXPECT_EQ(action.Placements(), fixture.placements.get());
}

} // namespace

} // namespace Corvella::App
