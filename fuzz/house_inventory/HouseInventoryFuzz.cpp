// The ad SDK stand-in's house inventory read from a file: refused only with the framework's invalid-data error;
// otherwise every creative has a title and no negative number, and a file that cannot be read leaves an empty
// inventory with a reason.

#include "FuzzSupport.h"

#include "framework/core/Exceptions.h"
#include "platform/ads/HouseInventory.h"

#include <cstdint>
#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    Engine::HouseInventory inventory;
    try {
        inventory = Engine::HouseInventory::Parse(Fuzz::AsText(data, size));
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
        return 0;
    }
    for (const auto format :
         {Engine::SdkAdFormat::Interstitial, Engine::SdkAdFormat::Rewarded, Engine::SdkAdFormat::Banner}) {
        for (const Engine::HouseCreative& creative : inventory.Creatives(format)) {
            Fuzz::Check(!creative.Title.empty(), "a creative without a title");
            Fuzz::Check(creative.Revenue >= 0, "a negative revenue");
            Fuzz::Check(creative.Latency.count() >= 0 && creative.Lifetime.count() >= 0 &&
                            creative.Length.count() >= 0 && creative.Refresh.count() >= 0,
                        "a negative duration");
        }
    }
    return 0;
}
