#pragma once

// The lobby's hourly bonus button over the feature: hidden (SetDisabled) without a game manager, outside the farm
// mode or without a campaign; otherwise the timer with the countdown and its bar while the reward is not ready,
// the collect window once it is, and the DoubleHourlyBonus badge. Refreshed once a second and on the feature's
// changes.
//
// A press: a funnel (source the game mode's id, trigger "icon_clicked"), "icon_clicked", then the collection;
// once collected the game saves at once (Collected), the placement "HourlyBonus" runs its actions (an
// interstitial, ...) and, when it completes or is cancelled, the collected window plays and the reward is shown
// (Presented). Main thread only.

#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/popups/HourlyBonusButtonView.h"

#include "player/record/IPlayerInventory.h"
#include "ui/features/FeatureController.h"

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct HourlyBonusButtonServices {
    std::shared_ptr<HourlyBonusFeature> Feature;
    // A game manager runs and its mode is the farm's.
    std::function<bool()> IsFarmMode;
    // The id of the game's mode, the funnel's source.
    std::function<std::string()> GameModeId;
    // The DoubleHourlyBonus held (may be empty: none).
    std::function<std::int64_t()> DoubleBonusHeld;
    // Runs the placement; `done` once it completes or is cancelled (empty: `done` at once).
    std::function<void(const std::string& placement, std::shared_ptr<const Funnel> funnel, std::function<void()> done)>
        InvokePlacement;
    // Right after the collection, before the placement (the game saves the player at once).
    std::function<void(const SkuBundle& reward)> Collected;
    // The reward shown, once the placement is done.
    std::function<void(const SkuBundle& reward, std::shared_ptr<const Funnel> funnel)> Presented;
};

class HourlyBonusButtonController : public Features::FeatureController<HourlyBonusFeature, HourlyBonusButtonView> {
public:
    static constexpr const char* Placement = "HourlyBonus";

    // Set before the controller wakes.
    void SetServices(HourlyBonusButtonServices services) { services_ = std::move(services); }

    void Refresh();
    void OnPressed();

protected:
    std::shared_ptr<HourlyBonusFeature> InitializeFeature() override { return services_.Feature; }
    void Awake() override;
    void OnViewLoaded() override;
    void OnUpdateState() override { Refresh(); }
    void OnDestroy() override;

private:
    HourlyBonusButtonServices services_;
    EventSubscription pressed_;
};

} // namespace Corvella::Tillora::Presentation
