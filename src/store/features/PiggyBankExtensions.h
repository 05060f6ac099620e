#pragma once

// What the piggy's screens and the store ask about a piggy beyond the framework feature: a sale forced by the
// campaign (its data entry "sale_flags", one "0" or "1" per piggy ordinal, comma separated), the sale look (the
// option on sale or a forced sale) and the express-pay buttons (never in this game).

#include "rewards/features/PiggyBankFeature.h"
#include "store/pages/PaymentPage.h"

#include <cstdint>

namespace Corvella::Segments {
class ISegmentQueryable;
}

namespace Corvella::Tillora {

class StoreFeature;
class TilloraPiggyBankFeature;

struct PiggyBankExtensions {
    static constexpr const char* SaleFlagsKey = "sale_flags";

    // The entry at `ordinal` of the campaign's "sale_flags" is "1"; false without the entry or the position.
    static bool IsForceSalePiggy(const PiggyBankCampaign& campaign, std::int32_t ordinal);
    // The piggy's option of the "Piggy2" page for the player (by the piggy's payment option as group); false and
    // none without a store feature or such an option.
    static bool TryGetPiggyOption(const StoreFeature* store, const PiggyBank& piggy, PaymentPage::OptionPtr& option);
    // The piggy's option is on sale, or its campaign forces a sale for its ordinal.
    static bool IsSalePiggy(const StoreFeature* store, const PiggyBank& piggy);
    static bool IsApplePayButtonsEnabled(const TilloraPiggyBankFeature*, const Segments::ISegmentQueryable*) {
        return false;
    }
};

} // namespace Corvella::Tillora
