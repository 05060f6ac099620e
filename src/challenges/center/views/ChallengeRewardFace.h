#pragma once

// What a challenge's reward shows on a list row and in the notification popup: nothing for no reward, the chest
// for two items or more, else the item's icon with its value. The value is the amount text the generic SKU view
// made, prefixed with "x" when it is all digits and the item is not coins; the infinity sign of a timed item
// shows only beside an empty or all-digit value. A tile keeps the picture its tile controller draws: the SKU
// asset's sprite is not put over it.
//
//   const ChallengeRewardFace face = ChallengeRewardFace::Of(bundle.get(), reading);

#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// What the generic SKU view showed for the single item.
struct ChallengeRewardReading {
    std::string AmountText;
    bool InfinityChildActive = false;
    bool AmountTextActive = true;
    bool HasIconImage = true;
    bool HasAsset = true;
};

struct ChallengeRewardFace {
    bool ShowIcon = false;
    bool ShowChest = false;
    // Reset the tile controller, clear the SKU view's bundle picture and show the asset's sprite.
    bool ApplyAssetSprite = false;
    bool ShowInfinity = false;
    std::string ValueText;
    bool ShowValue = false;

    static ChallengeRewardFace Of(const SkuBundle* bundle, const ChallengeRewardReading& reading);
    // Every character a decimal digit (true for an empty text).
    static bool IsOnlyNumeric(std::string_view text);
};

} // namespace Corvella::Tillora
