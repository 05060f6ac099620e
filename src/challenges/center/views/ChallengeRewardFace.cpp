/*
 * Decides what a reward looks like from the bundle and a reading of the SKU view, without touching
 * any UI object. The bundle's count picks nothing, chest or icon, and only the icon case uses the
 * reading.
 */
#include "challenges/center/views/ChallengeRewardFace.h"

#include "player/skus/SkuId.h"

#include <algorithm>

namespace Corvella::Tillora {

bool ChallengeRewardFace::IsOnlyNumeric(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ChallengeRewardFace ChallengeRewardFace::Of(const SkuBundle* bundle, const ChallengeRewardReading& reading) {
    ChallengeRewardFace face;
    if (bundle == nullptr || bundle->IsEmpty()) {
        return face;
    }
    if (bundle->Count() >= 2) {
        face.ShowChest = true;
        return face;
    }
    face.ShowIcon = true;
    const SkuItem item = bundle->ElementAt(0);
    const bool isTile = item.Sku == static_cast<std::uint16_t>(SkuId::Tile);
    face.ApplyAssetSprite = reading.HasIconImage && reading.HasAsset && !isTile;
    const std::string& text = reading.AmountText;
    const bool digits = IsOnlyNumeric(text);
    // An amount such as "2h" hides the sign, while "2" or an empty text lets it show.
    face.ShowInfinity = reading.InfinityChildActive && (text.empty() || digits);
    const bool coins = item.Sku == static_cast<std::uint16_t>(SkuId::Coins);
    // IsOnlyNumeric is true for an empty text, hence the extra test, without which a lone "x"
    // would appear. A "2" becomes "x2", but 30 coins stay "30".
    face.ValueText = digits && !text.empty() && !coins ? "x" + text : text;
    face.ShowValue = reading.AmountTextActive;
    return face;
}

} // namespace Corvella::Tillora
