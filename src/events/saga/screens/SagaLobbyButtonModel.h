#pragma once

// The saga lobby button's rules apart from its view (its controller's brain). Its look: hidden without an active
// campaign; locked (no level, no timer) for a trial while the player's last won level is below the unlock level;
// the countdown to the trial for a trial neither locked nor open; "Level n" (the next saga level) when the saga is
// open. While its unlock is pending the look stays frozen (locked, shown, no panels) until the press.
//
// The unlock (ShowUnlockAnimation) for an open saga answers a task that ends with the next press; otherwise it ends
// at once. A press while the placement queue is busy is ignored, except during the unlock, which it ends; a press
// asks the feature for a new campaign and opens the level popup (open saga) or the lock screen at the highest
// priority, and sends the icon click. Leaving the lobby (Disable) ends a pending unlock's wait. Main thread only.

#include "events/IVipOfferActions.h"
#include "events/saga/SagaFeature.h"
#include "events/saga/actions/ISagaLobbyButton.h"

#include "backend/localization/ILocalizationProvider.h"

#include "framework/core/TaskCompletionSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PlacementCollection;

struct SagaLobbyButtonLook {
    bool Shown = false;
    bool Locked = false;
    bool LevelVisible = false;
    std::string LevelText;
    bool TimerVisible = false;
    std::string TimerText;
};

enum class SagaLobbyPress : std::int32_t { Ignored = 0, MainPopup = 1, LockScreen = 2 };

class SagaLobbyButtonModel final : public ISagaLobbyButton {
public:
    static constexpr const char* LevelKey = "saga.lobby_button_level";
    static constexpr const char* LevelDefault = "Level";

    // The localization, the placements and the VIP offers may be null.
    SagaLobbyButtonModel(std::shared_ptr<SagaFeature> feature, std::function<std::int32_t()> lastWonLevel,
                         std::shared_ptr<const Localization::ILocalizationProvider> localization,
                         PlacementCollection* placements, std::shared_ptr<const IVipOfferActions> vipOffers);

    // The look now (the frozen one while the unlock is pending).
    const SagaLobbyButtonLook& UpdateState();
    const SagaLobbyButtonLook& Look() const noexcept { return look_; }
    bool UnlockPending() const noexcept { return pending_; }
    void SetActiveInScene(bool active) noexcept { active_ = active; }

    SagaLobbyPress Press(bool queueBusy);
    void Disable();

    // --- ISagaLobbyButton
    bool IsActiveInScene() const override { return active_; }
    void BlockStateUpdateForUnlockAnimation() override;
    Task<> ShowUnlockAnimation(CancellationToken cancellationToken) override;

private:
    void EndPendingUnlock();

    std::shared_ptr<SagaFeature> feature_;
    std::function<std::int32_t()> lastWonLevel_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    PlacementCollection* placements_;
    std::shared_ptr<const IVipOfferActions> vipOffers_;
    SagaLobbyButtonLook look_;
    bool pending_ = false;
    bool active_ = true;
    std::optional<TaskCompletionSource<>> pressed_;
};

} // namespace Corvella::Tillora
