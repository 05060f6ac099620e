#pragma once

// The wiring of the popup flow onto the placements, run once at start-up after the features exist:
//   1. the inventory's out-of-coins event invokes "OutOfCoins" at once (InvokeImmediate) with its funnel;
//   2. "OutOfDiskSpace" sends "memory_error" each time and shows the low-disk-space popup, at most once per
//      LowDiskSpacePopupInterval of real time;
//   3. the root's own messenger registrations;
//   4. the action classes' RegisterPlacements, always in RegistrationOrder whatever order they were set in
//      (a class without a registration set is skipped);
//   5. the messenger handlers kept under the features.
// All steps run in one guard: a throwing step stops the rest and is logged with the name of the step
// ("InitPlacements stopped at {Registration}"); the start-up goes on without them.

#include "analytics/IAnalyticsProvider.h"
#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/ILogger.h"
#include "placements/PlacementCollection.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::App {

struct AMPlacementsInputs {
    std::shared_ptr<Tillora::PlacementCollection> Placements;
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    // Real time since start (its monotonic clock).
    std::shared_ptr<IClock> Clock;
    // Subscribes to the inventory's out-of-coins event; the handler gets the event's funnel. None: no hook.
    std::function<std::shared_ptr<IDisposable>(std::function<void(Tillora::FunnelPtr)>)> SubscribeOutOfCoins;
    // Shows the low-disk-space popup; none while there is no popup manager.
    std::function<void()> ShowLowDiskSpacePopup;
    // Step 3 and step 5.
    std::function<void()> RegisterMessages;
    std::function<void()> RegisterMessageHandlers;
};

class AMPlacements final : public std::enable_shared_from_this<AMPlacements> {
public:
    using Registration = std::function<void(Tillora::PlacementCollection&)>;

    static constexpr std::chrono::seconds LowDiskSpacePopupInterval{300};
    static constexpr const char* OutOfCoinsPlacement = "OutOfCoins";
    static constexpr const char* OutOfDiskSpacePlacement = "OutOfDiskSpace";
    static constexpr const char* MemoryErrorEvent = "memory_error";

    // The action classes whose RegisterPlacements the start-up calls, in call order.
    static constexpr std::array<std::string_view, 51> RegistrationOrder{
        "AccountDeletionConfirmationAction",
        "DailyBonusAction",
        "DormantCalendarAction",
        "SelectLanguageAction",
        "RunWordGameAction",
        "GdprAction",
        "DeeplinkGiftAction",
        "WelcomeBackGiftAction",
        "JoinMailingListAction",
        "PiggyBank2Action",
        "InAppMessageAction",
        "StampCardAction",
        "InviteGiftAction",
        "PersonalOfferAction",
        "StoreAction",
        "SeasonalQuestAction",
        "ThreePartedPromotionAction",
        "BrillianceLobbyAwardAction",
        "FarmLoadErrorAction",
        "AdsAction",
        "AdsInterstitialAction",
        "AdsOffersAction",
        "DailyWordAction",
        "DailyWordCalendarAction",
        "MultiplePromotionAction",
        "RollingInappsChallengeAction",
        "TournamentsAction",
        "TeamsTournamentAction",
        "LevelRushAction",
        "WeeklyBonusAction",
        "PuzzleAdventureAction",
        "PuzzleAdventureCollectionAction",
        "PuzzleAdventureTutorialAction",
        "TasksButtonsPopupAction",
        "LocationRestoredAction",
        "GoToNextFarmAction",
        "DailyChasePopupAction",
        "CollectionEventsAction",
        "LobbyPlayButtonAction",
        "TeamsLobbyButtonTutorialAction",
        "PiggyBank2PopupAction",
        "StoreOfferAction",
        "EndLevelCelebrationPopupAction",
        "NoInternetConnectionUserWarningAction",
        "NoAdsTooltipAction",
        "ChallengeButtonTutorialAction",
        "OpenSeasonalViewAction",
        "SagaLobbyButtonUnlockAction",
        "InstallGiftRewardAction",
        "RollingPuzzleAction",
        "PiggyBreakPopupAction",
    };

    // ArgumentNullException "logger" / "placements" / "clock".
    AMPlacements(std::shared_ptr<Logging::ILogger> logger, AMPlacementsInputs inputs);
    AMPlacements(const AMPlacements&) = delete;
    AMPlacements& operator=(const AMPlacements&) = delete;
    ~AMPlacements();

    // The registration of one action class of RegistrationOrder; ArgumentException "actionName" for any other
    // name. A later call replaces the earlier one.
    void SetRegistration(std::string_view actionName, Registration registration);

    // Runs the steps once (AM.InitPlacements); later calls do nothing. Hold this object in a shared_ptr: the
    // listeners refer to it weakly.
    void Init();

    // The "OutOfDiskSpace" listener's work; whether the popup was shown.
    bool OnOutOfDiskSpace();

private:
    void RunSteps(std::string& step);

    std::shared_ptr<Logging::ILogger> logger_;
    AMPlacementsInputs inputs_;
    std::unordered_map<std::string_view, Registration> registrations_;
    std::shared_ptr<IDisposable> outOfCoinsSubscription_;
    std::optional<MonotonicTime> lastLowDiskSpacePopup_;
    bool initialized_ = false;
};

} // namespace Corvella::App
