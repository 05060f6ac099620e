/*
 * Works out what a won level gave from its result and the current coin balance, as a bundle for
 * display or as a plain shovel count, without changing either input.
 */
#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

namespace {
constexpr auto ShovelSku = static_cast<std::uint16_t>(SkuId::Shovel);
constexpr auto CoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
} // namespace

SkuBundle LevelRewardPresentation::BuildPresentedBundle(const WordGameResult& result, std::int64_t coinBalance) {
    SkuBundle bundle;
    bundle.Add(SkuItem(ShovelSku, result.shovelsReward));
    if (result.additionalRewardBundle) {
        bundle.Add(*result.additionalRewardBundle);
    }
    // Coins of the extras are dropped because the balance difference replaces them. Starting at
    // 500 with 620 now and 50 coins in the extras, the bundle shows 120, not 170. A difference of
    // zero or less adds no coin item.
    bundle.Remove(CoinsSku);
    const std::int64_t earned = coinBalance - result.orininalCoinsAmount;
    if (earned > 0) {
        bundle.Add(SkuItem(CoinsSku, earned));
    }
    return bundle;
}

std::int64_t LevelRewardPresentation::AddedShovels(const WordGameResult& result) {
    std::int64_t added = result.shovelsReward;
    if (result.additionalRewardBundle) {
        added += result.additionalRewardBundle->GetSkuAmount(ShovelSku);
    }
    return added;
}

} // namespace Corvella::Tillora
