// The location rewards data set ("location_reward"): read as the game reads it; a refusal is an
// InvalidDataException, and every reward it answers is a bundle that is not empty.

#include "FuzzSupport.h"

#include "rewards/LocationRewardFeature.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    try {
        const auto feature = ConfiguredLocationRewardFeature::Read(text);
        Fuzz::Check(feature != nullptr, "a read data set made no feature");
        for (const char* location : {"Square", "Gate", ""}) {
            std::shared_ptr<const SkuBundle> bundle;
            if (feature->TryGetRewardBundle(location, bundle)) {
                Fuzz::Check(bundle != nullptr && !bundle->IsEmpty(), "an empty reward was answered");
            }
        }
    } catch (const InvalidDataException&) {
    }
    return 0;
}
