// The "inGameBoosters" data set and the feature's saved state {ab} as the in-game boosters feature reads them,
// one input holding both (the data set, a 0x1F byte, the state): a data set that does not read leaves the feature
// off, an unreadable state is logged and the feature starts afresh; asking every in-level booster at a few levels
// keeps its promises: an unlock stays, the first charges come at most once, an instant buy needs the coins, and
// the set saved back holds every unlock.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "challenges/InGameBoostersFeature.h"
#include "framework/json/FieldBasedJson.h"

#include <algorithm>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\x1f', 2);
    InGameBoostersConfig config;
    try {
        config = Json::FieldBased::FromJson<InGameBoostersConfig>(std::string(parts[0]));
    } catch (const std::exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Features::Testing::FrameworkFixture fixture;
    if (parts.size() > 1) {
        fixture.player->Features().SetValue(InGameBoostersFeature::FeatureTag, std::string(parts[1]));
    }
    fixture.records->Set("inGameBoosters", config);
    auto feature = Features::AbstractFeature::Create<InGameBoostersFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    for (SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Fireworks, SkuId::InGamePecker, SkuId::Bomb}) {
        bool unlocked = feature->IsActivated(sku);
        for (std::int32_t level : {0, 1, 5, 100, -3, 1000000}) {
            const std::int64_t before = fixture.player->Inventory().GetAmount(sku);
            const bool now = feature->TryActivateBooster(sku, level);
            Fuzz::Check(!unlocked || now || !feature->IsInitializedAndEnabled(), "an unlocked booster locked again");
            Fuzz::Check(fixture.player->Inventory().GetAmount(sku) >= before, "an unlock took boosters away");
            Fuzz::Check(!unlocked || fixture.player->Inventory().GetAmount(sku) == before, "an unlock granted twice");
            unlocked = unlocked || now;
        }
        InGameBooster booster;
        if (feature->TryInstantBuyBooster(sku)) {
            Fuzz::Check(feature->TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() &&
                            fixture.player->Inventory().GetAmount(SkuId::Coins) >= booster.InstantBuyPrice(),
                        "an instant buy without a priced booster or the coins");
        }
    }
    feature->Update();
    std::string saved;
    if (!feature->ActivatedBoosters().empty() &&
        fixture.player->Features().TryGetValue(InGameBoostersFeature::FeatureTag, saved)) {
        const auto state = Json::FieldBased::FromJson<InGameBoostersFeatureState>(saved);
        for (const std::int32_t id : feature->ActivatedBoosters()) {
            Fuzz::Check(std::find(state.ab.begin(), state.ab.end(), id) != state.ab.end(), "an unlock not saved");
        }
    }
    return 0;
}
