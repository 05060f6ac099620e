#pragma once

// The two messages shown instead of a purchase: offline ("No Internet connection" / "In order to purchase connect
// to the Internet.") and with the store not ready ("Slow connection" / "Store is not initialized yet. Please try
// again a bit later."), localized when read, with the button "Ok".

#include "framework/common/Funnel.h"
#include "placements/IUiActionQueue.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class Placement;

struct PurchaseMessages {
    struct Texts {
        std::string title;
        std::string text;
    };
    static constexpr const char* ButtonText = "Ok";

    static Texts NoInternet();
    static Texts StoreNotInitialized();
    // The message popup action of the texts.
    static UiActionPtr MessageAction(const Texts& texts, std::shared_ptr<Placement> placement,
                                     std::shared_ptr<const Funnel> funnel);
};

} // namespace Corvella::Tillora
