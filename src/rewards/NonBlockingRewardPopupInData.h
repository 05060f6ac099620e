#pragma once

// The in-data of the non-blocking reward popup ("non_blocking_reward_popup"): the bundle to present and
// whether input is blocked while it flies. This game sets no landing positions, templates or targets.

#include "ui/popups/IPopupData.h"

#include "player/skus/SkuBundle.h"

#include <utility>

namespace Corvella::Tillora {

class NonBlockingRewardPopupInData : public Popups::IPopupData {
public:
    NonBlockingRewardPopupInData() = default;
    NonBlockingRewardPopupInData(SkuBundle bundle, bool blockInput)
        : Bundle(std::move(bundle)), BlockInput(blockInput) {}

    SkuBundle Bundle;
    bool BlockInput = false;
};

} // namespace Corvella::Tillora
