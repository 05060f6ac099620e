// The "inGameBoosters" data set as the in-game boosters campaign reads it: any text gives a campaign or none
// (a text that does not read is logged), and asking every in-level booster at a few levels unlocks, grants
// and prices consistently: an unlock stays, the first unlock grants at most once, and an instant buy needs the
// coins.

#include "FuzzSupport.h"

#include "tests/player/state/PlayerTestSupport.h"

#include "challenges/InGameBoostersFeature.h"
#include "framework/core/Clock.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto player = Testing::MakeTestPlayer(std::make_shared<ManualClock>());
    auto feature = InGameBoostersFeature::FromText(
        std::string(Fuzz::AsText(data, size)), std::shared_ptr<PlayerInventory>(player, &player->Inventory()), nullptr);
    for (SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Fireworks, SkuId::InGamePecker, SkuId::Bomb}) {
        bool unlocked = false;
        for (std::int32_t level : {0, 1, 5, 100, -3, 1000000}) {
            const std::int64_t before = player->Inventory().GetSkuAmount(sku);
            const bool now = feature->TryActivateBooster(sku, level);
            Fuzz::Check(!unlocked || now, "an unlocked booster locked again");
            Fuzz::Check(unlocked || !now || player->Inventory().GetSkuAmount(sku) >= before,
                        "a first unlock took boosters away");
            Fuzz::Check(!unlocked || player->Inventory().GetSkuAmount(sku) == before, "an unlock granted twice");
            unlocked = unlocked || now;
        }
        InGameBooster booster;
        if (feature->TryInstantBuyBooster(sku)) {
            Fuzz::Check(feature->TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() &&
                            player->Inventory().GetSkuAmount(SkuId::Coins) >= booster.InstantBuyPrice(),
                        "an instant buy without a priced booster or the coins");
        }
    }
    return 0;
}
