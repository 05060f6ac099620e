#include "app/GamePlacements.h"
#include "app/root/AM.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "account/AccountDeletionConfirmationAction.h"
#include "account/DeeplinkGiftAction.h"
#include "account/GdprAction.h"
#include "account/InAppMessageAction.h"
#include "account/InviteGiftAction.h"
#include "account/JoinMailingListAction.h"
#include "account/NoInternetConnectionUserWarningAction.h"
#include "ads/actions/AdsAction.h"
#include "ads/actions/AdsInterstitialAction.h"
#include "ads/actions/AdsOffersAction.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "dailypuzzle/DailyWordAction.h"
#include "dailypuzzle/DailyWordCalendarAction.h"
#include "events/LevelRushAction.h"
#include "events/saga/actions/SagaLobbyButtonUnlockAction.h"
#include "framework/core/Exceptions.h"
#include "promotions/RollingPuzzleAction.h"
#include "rewards/DailyBonusAction.h"
#include "rewards/DormantCalendarAction.h"
#include "rewards/PiggyBreakPopupAction.h"
#include "rewards/StampCardAction.h"
#include "rewards/WelcomeBackGiftAction.h"
#include "store/actions/PersonalOfferAction.h"
#include "store/actions/PiggyBank2Action.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/actions/StoreOfferAction.h"
#include "teams/TeamsLobbyButtonTutorialAction.h"
#include "tournaments/TeamsTournamentAction.h"
#include "tournaments/TournamentsAction.h"
#include "wordgame/game/LevelPopupData.h"
#include "wordgame/screen/SideWidgetServices.h"

#include <algorithm>

namespace Corvella::App {

Popups::PopupManager* GamePopupManager() {
    if (Popups::PopupManager* registered = AM::PopupManager()) {
        return registered;
    }
    return Popups::PopupEnvironment::Manager();
}

namespace {

using Tillora::PlacementCollection;

// The game has none of the stand-ins' features yet: the rows that need one register nothing.
const std::shared_ptr<void> NoFeature;
// Without the ads' installer (AddAdsRegistrations) the ads' rows have no feature and register nothing.
const std::shared_ptr<Tillora::AdsFeature> NoAdsFeature;

} // namespace

GamePlacementRegistrations::GamePlacementRegistrations(std::shared_ptr<Tillora::PlacementCollection> placements)
    : placements_(std::move(placements)) {}

void GamePlacementRegistrations::Add(std::string_view actionName, Registration registration) {
    const auto& order = AMPlacements::RegistrationOrder;
    const auto known = std::find(order.begin(), order.end(), actionName);
    if (known == order.end()) {
        throw ArgumentException("Not an action class of the placement registrations.", "actionName");
    }
    if (!registration) {
        return;
    }
    if (handedOver_) {
        if (placements_) {
            registration(*placements_);
        }
        return;
    }
    kept_[*known] = std::move(registration);
}

void GamePlacementRegistrations::HandTo(AMPlacements& wiring) {
    if (handedOver_) {
        return;
    }
    handedOver_ = true;
    AddStandIns(wiring);
    for (auto& [name, registration] : kept_) {
        wiring.SetRegistration(name, std::move(registration));
    }
    kept_.clear();
}

void AddAdsRegistrations(GamePlacementRegistrations& registrations,
                         std::function<std::shared_ptr<Tillora::AdsFeature>()> feature) {
    using namespace Tillora;
    auto source = std::make_shared<std::function<std::shared_ptr<AdsFeature>()>>(std::move(feature));
    const auto current = [source] { return *source ? (*source)() : nullptr; };
    registrations.Add("AdsAction", [current](PlacementCollection& p) { AdsAction::RegisterPlacements(p, current()); });
    registrations.Add("AdsInterstitialAction",
                      [current](PlacementCollection& p) { AdsInterstitialAction::RegisterPlacements(p, current()); });
    registrations.Add("AdsOffersAction",
                      [current](PlacementCollection& p) { AdsOffersAction::RegisterPlacements(p, current()); });
}

void GamePlacementRegistrations::AddStandIns(AMPlacements& wiring) {
    using namespace Tillora;
    wiring.SetRegistration("AccountDeletionConfirmationAction",
                           [](PlacementCollection& p) { AccountDeletionConfirmationAction::RegisterPlacements(p); });
    wiring.SetRegistration("DailyBonusAction", [](PlacementCollection& p) { DailyBonusAction::RegisterPlacements(p); });
    wiring.SetRegistration("DormantCalendarAction",
                           [](PlacementCollection& p) { DormantCalendarAction::RegisterPlacements(p); });
    wiring.SetRegistration("SelectLanguageAction",
                           [](PlacementCollection& p) { Presentation::SelectLanguageAction::RegisterPlacements(p); });
    wiring.SetRegistration("GdprAction", [](PlacementCollection& p) { GdprAction::RegisterPlacements(p); });
    wiring.SetRegistration("DeeplinkGiftAction",
                           [](PlacementCollection& p) { DeeplinkGiftAction::RegisterPlacements(p); });
    wiring.SetRegistration("WelcomeBackGiftAction",
                           [](PlacementCollection& p) { WelcomeBackGiftAction::RegisterPlacements(p); });
    wiring.SetRegistration("JoinMailingListAction",
                           [](PlacementCollection& p) { JoinMailingListAction::RegisterPlacements(p); });
    wiring.SetRegistration("PiggyBank2Action", [](PlacementCollection& p) { PiggyBank2Action::RegisterPlacements(p); });
    wiring.SetRegistration("InAppMessageAction",
                           [](PlacementCollection& p) { InAppMessageAction::RegisterPlacements(p, NoFeature); });
    wiring.SetRegistration("StampCardAction", [](PlacementCollection& p) { StampCardAction::RegisterPlacements(p); });
    wiring.SetRegistration("InviteGiftAction", [](PlacementCollection& p) { InviteGiftAction::RegisterPlacements(p); });
    wiring.SetRegistration("PersonalOfferAction",
                           [](PlacementCollection& p) { PersonalOfferAction::RegisterPlacements(p); });
    // The store's installer registers the store action's listeners; until it comes, the row registers nothing.
    wiring.SetRegistration("StoreAction", [](PlacementCollection&) {});
    // The seasonal quest's installer registers the quest action's listeners; until it comes, the row registers nothing.
    wiring.SetRegistration("SeasonalQuestAction", [](PlacementCollection&) {});
    // The three-parted promotion's installer registers the promotion's listeners over its feature.
    wiring.SetRegistration("ThreePartedPromotionAction", [](PlacementCollection&) {});
    // The brilliance installer registers the brilliance award's listener over its lobby counter.
    wiring.SetRegistration("BrillianceLobbyAwardAction", [](PlacementCollection&) {});
    wiring.SetRegistration("AdsAction", [](PlacementCollection& p) { AdsAction::RegisterPlacements(p, NoAdsFeature); });
    wiring.SetRegistration("AdsInterstitialAction",
                           [](PlacementCollection& p) { AdsInterstitialAction::RegisterPlacements(p, NoAdsFeature); });
    wiring.SetRegistration("AdsOffersAction",
                           [](PlacementCollection& p) { AdsOffersAction::RegisterPlacements(p, NoAdsFeature); });
    wiring.SetRegistration("DailyWordAction", [](PlacementCollection& p) { DailyWordAction::RegisterPlacements(p); });
    wiring.SetRegistration("DailyWordCalendarAction",
                           [](PlacementCollection& p) { DailyWordCalendarAction::RegisterPlacements(p); });
    wiring.SetRegistration("MultiplePromotionAction", [](PlacementCollection&) {});
    // The store's installer registers the rolling in-app challenge's listeners over the composed challenge.
    wiring.SetRegistration("RollingInappsChallengeAction", [](PlacementCollection&) {});
    wiring.SetRegistration("TournamentsAction",
                           [](PlacementCollection& p) { TournamentsAction::RegisterPlacements(p); });
    wiring.SetRegistration("TeamsTournamentAction",
                           [](PlacementCollection& p) { TeamsTournamentAction::RegisterPlacements(p); });
    wiring.SetRegistration("LevelRushAction", [](PlacementCollection& p) { LevelRushAction::RegisterPlacements(p); });
    // The weekly bonus installer registers the popup's listener over its feature.
    wiring.SetRegistration("WeeklyBonusAction", [](PlacementCollection&) {});
    // The puzzle adventure's installer registers the adventure's, the collection's and the lobby tutorial's listeners.
    wiring.SetRegistration("PuzzleAdventureAction", [](PlacementCollection&) {});
    wiring.SetRegistration("PuzzleAdventureCollectionAction", [](PlacementCollection&) {});
    wiring.SetRegistration("PuzzleAdventureTutorialAction", [](PlacementCollection&) {});
    wiring.SetRegistration("DailyChasePopupAction",
                           [](PlacementCollection& p) { DailyChasePopupAction::RegisterPlacements(p); });
    // The collections' installer registers the return to the lobby over the composed collections.
    wiring.SetRegistration("CollectionEventsAction", [](PlacementCollection&) {});
    wiring.SetRegistration("TeamsLobbyButtonTutorialAction",
                           [](PlacementCollection& p) { TeamsLobbyButtonTutorialAction::RegisterPlacements(p); });
    wiring.SetRegistration("PiggyBank2PopupAction",
                           [](PlacementCollection& p) { PiggyBank2PopupAction::RegisterPlacements(p); });
    wiring.SetRegistration("StoreOfferAction", [](PlacementCollection& p) { StoreOfferAction::RegisterPlacements(p); });
    wiring.SetRegistration("NoInternetConnectionUserWarningAction", [](PlacementCollection& p) {
        NoInternetConnectionUserWarningAction::RegisterPlacements(p);
    });
    // The no-ads installer registers the tooltip's listeners; until it comes, the row registers nothing.
    wiring.SetRegistration("NoAdsTooltipAction", [](PlacementCollection&) {});
    // Without the game's services the lobby route queues nothing; the challenge center installer registers it with
    // them.
    wiring.SetRegistration("ChallengeButtonTutorialAction",
                           [](PlacementCollection& p) { ChallengeButtonTutorialAction::RegisterPlacements(p); });
    // Without the saga's sources the listener queues nothing; the saga installer registers it with them.
    wiring.SetRegistration("SagaLobbyButtonUnlockAction",
                           [](PlacementCollection& p) { SagaLobbyButtonUnlockAction::RegisterPlacements(p, {}); });
    // The gifts installer registers the install gift's reward over its feature.
    wiring.SetRegistration("InstallGiftRewardAction", [](PlacementCollection&) {});
    wiring.SetRegistration("RollingPuzzleAction",
                           [](PlacementCollection& p) { RollingPuzzleAction::RegisterPlacements(p, NoFeature); });
    wiring.SetRegistration("PiggyBreakPopupAction",
                           [](PlacementCollection& p) { PiggyBreakPopupAction::RegisterPlacements(p); });
}

} // namespace Corvella::App
