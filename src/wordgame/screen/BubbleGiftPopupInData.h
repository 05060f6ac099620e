#pragma once

// What the gift button hands the bubble gift's popup: the running gift and where it was opened from.

#include "puzzle/plugins/BubbleGiftItem.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/ScreenSource.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class BubbleGiftPopupInData : public Popups::IPopupData {
public:
    BubbleGiftPopupInData() = default;
    // The funnel is not kept (the ways to open make their own).
    BubbleGiftPopupInData(ScreenSource source, const std::shared_ptr<const Funnel>&,
                          std::shared_ptr<const BubbleGiftItem> item)
        : Source(source), Item(std::move(item)) {}

    ScreenSource Source = ScreenSource::None;
    std::shared_ptr<const BubbleGiftItem> Item;
};

} // namespace Corvella::Tillora
