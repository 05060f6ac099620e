#pragma once

// What the saga's popups are handed and close with: the level popup's in-data (the won level's rewards, whether it
// advanced the saga and its id; the defaults when opened from the lobby), its out-data (go on to the VIP offer, the
// trial ended) and the lock screen's out-data (open the level popup, open the VIP offer).

#include "player/skus/SkuBundle.h"
#include "ui/popups/IPopupData.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class SagaMainPopupInData final : public Popups::IPopupData {
public:
    explicit SagaMainPopupInData(std::shared_ptr<const Corvella::Funnel> funnel) : LevelFunnel(std::move(funnel)) {}
    SagaMainPopupInData(SkuBundle levelReward, std::shared_ptr<const SkuBundle> extraReward, bool progressedInSaga,
                        std::int32_t completedLevel, std::shared_ptr<const Corvella::Funnel> funnel)
        : LevelReward(std::move(levelReward)), ExtraReward(std::move(extraReward)), ProgressedInSaga(progressedInSaga),
          CompletedLevel(completedLevel), LevelFunnel(std::move(funnel)) {}
    // Empty for a replayed level and from the lobby.
    SkuBundle LevelReward;
    // None without an extra reward.
    std::shared_ptr<const SkuBundle> ExtraReward;
    // The won level advanced the player's saga progress.
    bool ProgressedInSaga = false;
    // The won level's id; 0 from the lobby.
    std::int32_t CompletedLevel = 0;
    std::shared_ptr<const Corvella::Funnel> LevelFunnel;
};

class SagaMainPopupOutData final : public Popups::IPopupData {
public:
    SagaMainPopupOutData(bool showVipSubscriptionOffer, bool trialEnded)
        : ShowVipSubscriptionOffer(showVipSubscriptionOffer), IsSagaTrialEnded(trialEnded) {}
    bool ShowVipSubscriptionOffer;
    bool IsSagaTrialEnded;
};

class SagaLockScreenPopupOutData final : public Popups::IPopupData {
public:
    SagaLockScreenPopupOutData(bool openSagaMainPopup, bool openVipOfferPopup)
        : OpenSagaMainPopup(openSagaMainPopup), OpenVipOfferPopup(openVipOfferPopup) {}
    bool OpenSagaMainPopup;
    bool OpenVipOfferPopup;
};

} // namespace Corvella::Tillora
