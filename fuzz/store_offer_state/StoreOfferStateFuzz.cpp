// The store offers' saved state ("StoreOffer" in the player's features) as a start reads it, and the cooldown text
// of the remote configuration ("store_offer_cooldown"): the input split at the first NUL byte. The state read,
// written and read again is the same; a start over it with that cooldown never fails, keeps no offer with a
// negative duration or a start ahead of now, and what it saves reads back as it was written.

#include "FuzzSupport.h"

#include "tests/store/offers/StoreOfferWorld.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 2);
    const std::string state(parts.empty() ? std::string_view() : parts[0]);
    const std::string cooldown(parts.size() > 1 ? parts[1] : std::string_view("[0,5]"));

    const auto& json = JsonObjectSerializer::Instance();
    try {
        const std::string written = json.Serialize(json.Deserialize<StoreOfferFeatureState>(state));
        Fuzz::Check(json.Serialize(json.Deserialize<StoreOfferFeatureState>(written)) == written,
                    "a saved state read back differs");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }

    Tillora::Testing::StoreOfferWorld world;
    const auto minutes = StoreOfferFeature::ParseTriggerCooldown(cooldown, *world.segments->Query());
    (void)minutes;
    world.Configure({{.id = 1}, {.id = 2, .r = PersonalOfferRepeatMode::Once, .ppo = 104}, {.id = 3, .ppo = 107}});
    const auto feature = world.Start(state, cooldown);
    Fuzz::Check(feature->IsInitialized(), "the saved state stopped the start");
    for (const auto& offer : feature->ActiveOffers()) {
        Fuzz::Check(offer->Duration() >= UtcTime::duration::zero() && offer->ActivateTime() <= feature->Now(),
                    "a restored offer runs from the future or for less than nothing");
    }
    // A start that keeps nothing saves no state (an empty text), and one that could not read the saved state
    // leaves it as it was (the player's record is not overwritten): what it wrote itself reads back.
    const std::string saved = world.Saved(*feature);
    if (!saved.empty() && saved != state) {
        Fuzz::Check(json.Serialize(json.Deserialize<StoreOfferFeatureState>(saved)) == saved,
                    "the saved state does not read back");
    }
    return 0;
}
