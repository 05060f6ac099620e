/*
 * Turns a reward bundle into one line of text, the items in the bundle's order and parted by
 * spaces.
 */
#include "dailypuzzle/screens/DailyWordCalendarPrizeText.h"

#include "player/skus/SkuCatalog.h"

namespace Corvella::Tillora::Presentation {

std::string DailyWordCalendarPrizeText(const SkuBundle& bundle) {
    std::string text;
    for (const SkuItem& item : bundle) {
        const SkuCatalogItem* entry = bundle.Catalog() ? bundle.Catalog()->FindItem(item.Sku) : nullptr;
        std::string name = entry ? entry->Name() : "SKU_" + std::to_string(item.Sku);
        // Amounts other than 1 get a plural s unless the name already ends in one: 2 of "Hammer"
        // gives "+2 Hammers".
        if (item.Amount != 1 && !name.empty() && name.back() != 's') {
            name += 's';
        }
        text += (text.empty() ? "+" : " +") + std::to_string(item.Amount) + " " + name;
    }
    return text;
}

} // namespace Corvella::Tillora::Presentation
