/*
 * Works out, without touching a widget, what a gift panel shows: which items fill the slots, where
 * the coins go, the heights and the icon size, and which offers get a panel. The functions are
 * static and keep no state. The row count from Compose is what Fit expects, so a caller runs
 * Compose first.
 */
#include "promotions/popups/TeamsGiftBundleLayout.h"

#include "player/skus/SkuId.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

constexpr auto CoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
constexpr float BaseLayoutY = 20.0f;
constexpr float CoinsLineLayoutY = 120.0f;
constexpr float MediumIconBesideCoins = 0.1f;

} // namespace

bool TeamsGiftBundleLayout::IsSolo(const SkuBundle& bundle) {
    return bundle.Count() == 1 && bundle.ElementAt(0).Sku != CoinsSku;
}

std::optional<TeamGiftBundleType> TeamsGiftBundleLayout::OfflineIcon(const SkuBundle& bundle) {
    const std::int32_t count = bundle.Count();
    if (count <= 0) {
        return std::nullopt;
    }
    if (count <= 3 || IsSolo(bundle)) {
        return TeamGiftBundleType::Bronze;
    }
    return count == 4 ? TeamGiftBundleType::Silver : TeamGiftBundleType::Gold;
}

TeamsGiftCompositeLayout TeamsGiftBundleLayout::Compose(const SkuBundle& bundle) {
    TeamsGiftCompositeLayout layout;
    const std::int32_t count = bundle.Count();
    // The limit counts the whole bundle, coins included. Five items with coins among them give
    // four slots plus the coins line: 2 rows and a layoutY of 120 + 80 * 2 = 280.
    const bool coinsLineFits = count <= TeamsGiftCompositeLayout::MaxItemsWithCoinsLine;
    bool coinsSetAside = false;
    const auto walked = std::min<std::int32_t>(count, static_cast<std::int32_t>(TeamsGiftCompositeLayout::SlotCount));
    for (std::int32_t i = 0; i < walked; ++i) {
        if (coinsLineFits && bundle.ElementAt(i).Sku == CoinsSku) {
            coinsSetAside = true;
            continue;
        }
        layout.slotItems.push_back(i);
    }
    // Adding one before halving rounds up to whole rows: 3 items give 4 / 2 = 2 rows.
    layout.rows = static_cast<std::int32_t>((layout.slotItems.size() + 1) / 2);
    layout.layoutY = (coinsSetAside ? CoinsLineLayoutY : BaseLayoutY) +
                     TeamsGiftCompositeLayout::RowHeight * static_cast<float>(layout.rows);

    const std::int64_t coins = bundle.GetSkuAmount(CoinsSku);
    if (coinsSetAside && coins > 0) {
        layout.coinsLine = coins;
        // Coins alone leave no slot item and 0 rows, so the 120 computed above is replaced by the
        // fixed height.
        if (count == 1) {
            layout.textsLowered = true;
            layout.layoutY = TeamsGiftCompositeLayout::CoinsOnlyLayoutY;
        }
    }
    if (count >= 1 && count <= 3) {
        layout.iconSize = TeamGiftIconSize::Small;
    } else if (count == 4) {
        layout.iconSize = TeamGiftIconSize::Medium;
        layout.iconScaleBonus = layout.coinsLine ? MediumIconBesideCoins : 0.0f;
    } else if (count >= 5) {
        layout.iconSize = TeamGiftIconSize::Big;
    }
    return layout;
}

TeamsGiftBundleLayout::PanelFit TeamsGiftBundleLayout::Fit(std::int32_t rows, std::int32_t gap) {
    PanelFit fit;
    fit.gridHeight = TeamsGiftCompositeLayout::RowHeight * static_cast<float>(std::max(rows, 0));
    // With a gap of 275, 2 rows need 160 + 275 = 435 and are raised to 457, while 3 rows need 240
    // + 275 = 515 and keep it. Negative rows count as 0.
    fit.rootHeight = std::max(fit.gridHeight + static_cast<float>(gap), TeamsGiftCompositeLayout::MinPanelHeight);
    return fit;
}

std::vector<ThreePartedPromotionOffer*>
TeamsGiftBundleLayout::OffersToShow(const ThreePartedPromotionCampaign* campaign) {
    std::vector<ThreePartedPromotionOffer*> shown;
    if (campaign == nullptr || campaign->Type() != ThreePartedPromotionType::TeamGift) {
        return shown;
    }
    for (const auto& offer : campaign->Offers()) {
        if (!offer->IsClaimed()) {
            // The pointers stay owned by the campaign, so the list must not outlive its offers.
            shown.push_back(offer.get());
        }
    }
    return shown;
}

} // namespace Corvella::Tillora
