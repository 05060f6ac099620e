#pragma once

// The in-data of the popups the level screen opens and the popup actions it queues: the out-of-lives popup
// (where it was opened from) and the daily chase's in-level reward popup (the saga's are events/saga/actions'). The
// popups themselves are built elsewhere; these are what they are handed.

#include "placements/Placement.h"
#include "placements/PlacementStandIn.h"
#include "player/skus/SkuBundle.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/ScreenSource.h"
#include "ui/popups/actions/PopupAction.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class OutOfLivesPopupInData final : public Popups::IPopupData {
public:
    explicit OutOfLivesPopupInData(ScreenSource source) : Source(source) {}
    ScreenSource Source;
};

class DailyChaseInGameRewardInData final : public Popups::IPopupData {
public:
    explicit DailyChaseInGameRewardInData(SkuBundle reward) : Reward(std::move(reward)) {}
    SkuBundle Reward;
};

// Shows a daily-chase popup (its reward, or the are-you-sure question when leaving a level without saves).
// Its stand-in registration (RegisterPlacements) queues nothing; the daily chase's composition replaces it with
// the lobby popups' listeners (wordgame/dailychase's DailyChaseLobbyPopupQueue).
// The placements of the daily chase's start-up registration (DailyChasePopupAction::RegisterPlacements).
struct DailyChasePopupActionRows {
    static constexpr bool RequiresFeature = false;
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

class DailyChasePopupAction final : public Popups::PopupAction {
public:
    template <typename... Args> static void RegisterPlacements(PlacementCollection& placements, const Args&... args) {
        PlacementStandIn<DailyChasePopupActionRows>::RegisterPlacements(placements, args...);
    }

    DailyChasePopupAction(Popups::PopupID popupId, Popups::PopupDataPtr inData, std::shared_ptr<Placement> placement,
                          std::shared_ptr<const Corvella::Funnel> funnel)
        : PopupAction(popupId, std::move(inData), std::move(placement), std::move(funnel), false) {}
};

} // namespace Corvella::Tillora
