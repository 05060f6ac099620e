#pragma once

// What the team gift popup shows of its campaign and of each bundle, apart from the widgets that show it.
//
// The popup shows one panel per offer not yet claimed, in the campaign's order, and only for a TeamGift campaign.
// A composite panel puts the bundle's first eight items into its item slots (two per row), except that the coins of
// a bundle of at most five items go to the coins line ("x<amount>") instead. A bundle of six or seven items shows its
// coins in a slot like any other item: the coins line holds no more than a five-item bundle's layout leaves room for,
// and leaving them out would show the coins nowhere. The layout's height: 20 (120 with the coins line) plus 80 per
// row from the first to the last one holding an item; a bundle of coins alone puts the layout at 130 and lowers the
// texts. The icon grows with the item count (1-3 small, 4 medium, 5 and more big; medium a tenth larger beside the
// coins line). Without a picture from the network the icon is the built-in one of the bundle's size. The panel's
// plate fits its grid: the grid takes the height of the rows it shows (80 each), and the plate that height plus the
// gap, but never less than 457.

#include "promotions/threeparted/ThreePartedPromotionCampaign.h"

#include "player/skus/SkuBundle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

enum class TeamGiftBundleType : std::int32_t { Bronze = 0, Silver = 1, Gold = 2 };

enum class TeamGiftIconSize : std::int32_t { Unchanged, Small, Medium, Big };

struct TeamsGiftCompositeLayout {
    static constexpr std::size_t SlotCount = 8;
    static constexpr std::int32_t MaxItemsWithCoinsLine = 5;
    static constexpr float TextsLoweredY = 62.0f;
    static constexpr float CoinsOnlyLayoutY = 130.0f;
    static constexpr float RowHeight = 80.0f;
    static constexpr std::int32_t DefaultGap = 275;
    static constexpr float MinPanelHeight = 457.0f;
    static constexpr float GridY = -12.0f;

    // The bundle's item indices in the slots, in slot order.
    std::vector<std::int32_t> slotItems;
    // The coins the coins line shows; none: the line is hidden.
    std::optional<std::int64_t> coinsLine;
    float layoutY = 0.0f;
    // A bundle of one item: the texts move down to TextsLoweredY.
    bool textsLowered = false;
    TeamGiftIconSize iconSize = TeamGiftIconSize::Unchanged;
    // Added to the icon's scale of its size.
    float iconScaleBonus = 0.0f;
    // The two-slot rows from the first up to the last one holding an item.
    std::int32_t rows = 0;

    bool operator==(const TeamsGiftCompositeLayout&) const = default;
};

class TeamsGiftBundleLayout {
public:
    // One item and that item is not coins.
    static bool IsSolo(const SkuBundle& bundle);
    // The built-in icon: Bronze for a solo bundle and for 1-3 items, Silver for 4, Gold for 5 and more; none for 0.
    static std::optional<TeamGiftBundleType> OfflineIcon(const SkuBundle& bundle);
    static TeamsGiftCompositeLayout Compose(const SkuBundle& bundle);
    // The heights of the grid and of the panel's plate for `rows` rows and the plate's `gap` above the grid.
    struct PanelFit {
        float gridHeight = 0.0f;
        float rootHeight = 0.0f;
    };
    static PanelFit Fit(std::int32_t rows, std::int32_t gap);
    // The offers a showing makes panels for (see the top); empty for a campaign of another variant or none.
    static std::vector<ThreePartedPromotionOffer*> OffersToShow(const ThreePartedPromotionCampaign* campaign);
};

} // namespace Corvella::Tillora
