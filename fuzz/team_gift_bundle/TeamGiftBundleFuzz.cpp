// The team gift panel's layout of any bundle a payment page can hold (three bytes an item: the SKU, then the
// amount): every item of the first eight shows once, in a slot or on the coins line; the coins line holds the coins
// of bundles of at most five items only; the layout grows by 80 a row of slots; a solo bundle is one item that is
// not coins and takes the Bronze icon.

#include "FuzzSupport.h"

#include "promotions/popups/TeamsGiftBundleLayout.h"

#include "player/skus/SkuId.h"

#include <algorithm>
#include <set>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SkuBundle bundle;
    for (std::size_t i = 0; i + 3 <= size && bundle.Count() < 12; i += 3) {
        const auto sku = static_cast<std::uint16_t>(1 + data[i] % 40);
        const auto amount = static_cast<std::int64_t>(data[i + 1] | (data[i + 2] << 8));
        bundle.Add(SkuItem(sku, amount));
    }
    const TeamsGiftCompositeLayout layout = TeamsGiftBundleLayout::Compose(bundle);
    const std::int32_t count = bundle.Count();
    const std::size_t walked = static_cast<std::size_t>(std::min(count, 8));
    Fuzz::Check(layout.slotItems.size() <= TeamsGiftCompositeLayout::SlotCount, "more items than slots");
    const std::set<std::int32_t> distinct(layout.slotItems.begin(), layout.slotItems.end());
    Fuzz::Check(distinct.size() == layout.slotItems.size(), "an item in two slots");
    for (const std::int32_t index : layout.slotItems) {
        Fuzz::Check(index >= 0 && index < static_cast<std::int32_t>(walked), "a slot beyond the walked items");
    }
    const auto coinsSku = static_cast<std::uint16_t>(SkuId::Coins);
    const bool hasCoins = bundle.Contains(coinsSku);
    const bool coinsAside = hasCoins && count <= TeamsGiftCompositeLayout::MaxItemsWithCoinsLine;
    Fuzz::Check(layout.slotItems.size() + (coinsAside ? 1u : 0u) == walked, "an item shows nowhere");
    Fuzz::Check(!layout.coinsLine || coinsAside, "a coins line for a bundle of more than five items");
    Fuzz::Check(layout.coinsLine.has_value() == (coinsAside && bundle.GetSkuAmount(coinsSku) > 0),
                "the coins line does not follow the coins");
    if (!(layout.coinsLine && count == 1)) {
        const float rows = static_cast<float>((layout.slotItems.size() + 1) / 2);
        Fuzz::Check(layout.layoutY == (coinsAside ? 120.0f : 20.0f) + 80.0f * rows, "the layout's height");
    }
    const bool solo = TeamsGiftBundleLayout::IsSolo(bundle);
    Fuzz::Check(solo == (count == 1 && !hasCoins), "the solo rule");
    if (solo) {
        Fuzz::Check(TeamsGiftBundleLayout::OfflineIcon(bundle) == TeamGiftBundleType::Bronze, "a solo icon");
    }
    Fuzz::Check(TeamsGiftBundleLayout::OfflineIcon(bundle).has_value() == (count > 0), "an icon for no item");
    return 0;
}
