/*
 * Decides whether a piggy counts as on sale. The store's option is asked first, and the flag list
 * in the campaign's data is read only when that option is missing or not on sale.
 */
#include "store/features/PiggyBankExtensions.h"

#include "store/features/StoreFeature.h"
#include "store/pages/PaymentPageOption.h"

#include "backend/settings/DictionaryKeyValueStorage.h"

#include <string>
#include <string_view>

namespace Corvella::Tillora {

bool PiggyBankExtensions::IsForceSalePiggy(const PiggyBankCampaign& campaign, std::int32_t ordinal) {
    std::string flags;
    // The campaign's data is made on first read; reading changes nothing else.
    if (ordinal < 0 || !const_cast<PiggyBankCampaign&>(campaign).Data().TryGetValue(SaleFlagsKey, flags)) {
        return false;
    }
    // Walks the list without copying entries: with "0,1" and ordinal 1, the first pass drops "0,"
    // and the second compares "1". The match is exact, so " 1" with a space is no sale.
    std::string_view rest(flags);
    for (std::int32_t position = 0;; ++position) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        if (position == ordinal) {
            return entry == "1";
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(comma + 1);
    }
}

bool PiggyBankExtensions::TryGetPiggyOption(const StoreFeature* store, const PiggyBank& piggy,
                                            PaymentPage::OptionPtr& option) {
    option = nullptr;
    // True guarantees a non-null option, which lets IsSalePiggy dereference it.
    return store != nullptr && store->TryGetPiggyPaymentOption(piggy.PaymentOption(), option) && option;
}

bool PiggyBankExtensions::IsSalePiggy(const StoreFeature* store, const PiggyBank& piggy) {
    PaymentPage::OptionPtr option;
    if (TryGetPiggyOption(store, piggy, option) && option->IsSale()) {
        return true;
    }
    return IsForceSalePiggy(piggy.Campaign(), piggy.Ordinal());
}

} // namespace Corvella::Tillora
