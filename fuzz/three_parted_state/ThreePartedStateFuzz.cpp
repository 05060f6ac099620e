// The three-parted promotion's outside inputs: its saved state in the player's feature states and the payload text
// of a store purchase. Any text restores the feature without an error escaping; what the feature saves restores
// the same state again; a purchase with any payload grants its coins at most once and claims at most one offer.

#include "FuzzSupport.h"

#include "tests/promotions/threeparted/ThreePartedWorld.h"

#include "player/skus/SkuId.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void Prepare(Testing::ThreePartedWorld& world) {
    using Type = ThreePartedPromotionType;
    world.Configure(
        {Testing::ThreePartedWorld::CampaignOf(12, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}}),
         Testing::ThreePartedWorld::CampaignOf(13, Type::Default, {{1, 11}, {2, 11}, {5, 12, true}})});
}

void SavedState(const std::string& text) {
    Testing::ThreePartedWorld world;
    Prepare(world);
    world.Save(text);
    world.Start();
    Fuzz::Check(world.Active() != nullptr, "no campaign after the fetch");
    for (const auto& offer : world.Active()->Offers()) {
        Fuzz::Check(offer->ClaimCounter() >= 0 && offer->StipulatedClaimCounter() >= 0, "a negative claim counter");
    }
    Fuzz::Check(world.Active()->TriggerFilter().Impressions() >= 0, "a negative show count");
    world.feature->Update();
    const std::string saved = world.SavedState();
    Fuzz::Check(!saved.empty(), "nothing saved");
    world.Start();
    world.feature->Update();
    Fuzz::Check(world.SavedState() == saved, "the saved state did not restore as it was");
}

void Payload(const std::string& text) {
    if (const auto named = ThreePartedPromotionFeature::ParsePurchasePayload(text)) {
        Fuzz::Check(ThreePartedPromotionFeature::ParsePurchasePayload(
                        ThreePartedPromotionFeature::PurchasePayload(named->first, named->second)) == named,
                    "the payload did not read back");
    }
    Testing::ThreePartedWorld world;
    Prepare(world);
    world.Start();
    const std::int64_t coins = world.Amount(SkuId::Coins);
    world.Deliver(text, 40);
    const std::int64_t granted = world.Amount(SkuId::Coins) - coins;
    Fuzz::Check(granted == 0 || granted == 40, "the purchase's coins were not granted at most once");
    Fuzz::Check(world.Active()->GetOffersClaimCounter() <= 1, "a purchase claimed more than one offer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedState(text);
    Payload(text);
    return 0;
}
