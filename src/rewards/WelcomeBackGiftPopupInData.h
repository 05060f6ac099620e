#pragma once

// The in-data of the reward popup ("welcome_back_gift"): the bundle it presents (already in the inventory), the
// header and body that replace the popup's own texts when not empty, automatic collection after a delay in
// seconds (1 s when not positive), the fade that replaces the popup's own (0: its own), and two look switches.

#include "ui/popups/IPopupData.h"

#include "player/skus/SkuBundle.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

class WelcomeBackGiftPopupInData : public Popups::PopupData {
public:
    WelcomeBackGiftPopupInData() = default;
    explicit WelcomeBackGiftPopupInData(SkuBundle bundle) : Bundle(std::move(bundle)) {}

    SkuBundle Bundle;
    std::string HeaderText;
    std::string BodyText;
    bool AutoCollect = false;
    bool HiddenBackground = false;
    float DelayBeforeAutocollect = 0.0f;
    float CustomFadeDuration = 0.0f;
    bool GripPositionToBottom = false;
};

} // namespace Corvella::Tillora
