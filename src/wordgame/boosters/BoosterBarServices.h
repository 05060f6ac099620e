#pragma once

// What the booster bar, its buttons and the buy popup are handed besides the level screen's own services (the
// player, the in-game boosters campaign, the placements, the popups, the tutorials and the analytics are read
// from the level screen): the game manager, the booster tooltip popup, the store, the boosters-purchasing offer,
// the pre-game boosters' run, the coin prices of the boosters and the texts.

#include "wordgame/hints/HintServices.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/logging/ILogger.h"
#include "player/skus/SkuCostInfo.h"
#include "player/skus/SkuId.h"
#include "store/IStoreScreen.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "ui/popups/PopupEventData.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Lexiweave {

class Boosters_Tooltip_Popup;

// Whether boosters picked before the level are still taking effect on the board.
class IPreGameBoostersRun {
public:
    virtual ~IPreGameBoostersRun() = default;
    virtual bool HasActivePregameBoosters() const = 0;
};

// While no pre-game booster is built, none ever runs.
class NoPreGameBoostersRun final : public IPreGameBoostersRun {
public:
    bool HasActivePregameBoosters() const override { return false; }
};

// The booster tooltip popup ("booster_tooltip", 41).
class IBoosterTooltips {
public:
    virtual ~IBoosterTooltips() = default;
    virtual bool IsTooltipOpen() const = 0;
    // Shows it; `showing` gets the popup once it shows (at once when it was loaded), never when it does not.
    virtual void ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                             std::function<void(Boosters_Tooltip_Popup&)> showing) = 0;
};

struct BoosterBarServices {
    // Required: the game mode, the level screen and its hint controller.
    std::shared_ptr<IHintGameManager> GameManager;
    // May be null: no booster tooltip.
    std::shared_ptr<IBoosterTooltips> Tooltips;
    // May be null: the store is not available (a press without coins for an instant buy does nothing).
    std::shared_ptr<Store::IStoreScreen> Store;
    // May be null: no boosters-purchasing offer.
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing;
    // May be null: presses are ignored (as while pre-game boosters run).
    std::shared_ptr<IPreGameBoostersRun> PreGameBoosters;
    // The coin bundle of a booster; may be empty: no booster has one.
    std::function<std::optional<Tillora::SkuCostInfo>(Tillora::SkuId)> CostInfo;
    // May be null: the default texts.
    std::shared_ptr<const Localization::ILocalizationProvider> Localization;
    std::shared_ptr<Logging::ILogger> Logger;
};

} // namespace Corvella::Lexiweave
