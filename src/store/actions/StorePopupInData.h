#pragma once

// The store popup's in-data (both store popups take it): the funnel it is opened in, where it was opened from
// and whether a personal offer follows its closing (no store popup reads either), whether the player was sent
// for lack of coins (the list popup then shows its out-of-coins line) and where the store opens scrolled to (the
// redesigned popup).

#include "ui/popups/IPopupData.h"
#include "ui/popups/ScreenSource.h"

#include <cstdint>
#include <utility>

namespace Corvella::Tillora {

// Where the store opens scrolled to.
enum class ScrollToEnum : std::int32_t { None = 0, NoAdsBundle = 1, RevUBundle = 2 };

class StorePopupInData : public Popups::PopupData {
public:
    StorePopupInData() = default;
    StorePopupInData(Tillora::ScreenSource screenSource, bool showPersonalOfferOnClose)
        : ScreenSource(screenSource), ShowPersonalOfferOnClose(showPersonalOfferOnClose) {}
    StorePopupInData(Tillora::ScreenSource screenSource, bool showPersonalOfferOnClose, Popups::FunnelPtr funnel)
        : PopupData(std::move(funnel)), ScreenSource(screenSource), ShowPersonalOfferOnClose(showPersonalOfferOnClose) {
    }
    StorePopupInData(Popups::FunnelPtr funnel, bool showPersonalOfferOnClose, bool outOfCoins, ScrollToEnum scrollTo)
        : PopupData(std::move(funnel)), ShowPersonalOfferOnClose(showPersonalOfferOnClose),
          IsTriggeredByOutOfCoins(outOfCoins), ScrollTo(scrollTo) {}

    Tillora::ScreenSource ScreenSource = Tillora::ScreenSource::None;
    bool ShowPersonalOfferOnClose = false;
    bool IsTriggeredByOutOfCoins = false;
    ScrollToEnum ScrollTo = ScrollToEnum::None;
};

} // namespace Corvella::Tillora
