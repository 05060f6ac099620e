// The location rewards data set ("location_reward"): read as the game reads it (the record, then the feature's
// campaigns over a player in the built-in segment); a record that cannot be read is refused, and every reward the
// feature answers is a bundle that is not empty. The same text as the "level_reward" record: whatever frequency
// its campaigns hold, level 0 is never offered and no level start or question escapes an error.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "rewards/features/LevelRewardFeature.h"
#include "rewards/features/LiveLocationRewardFeature.h"

#include "framework/app/MessengerExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <limits>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void LevelReward(const std::string& text) {
    LevelRewardConfig config;
    try {
        config = Json::FieldBased::FromJson<LevelRewardConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("level_reward", config);
    auto feature = Features::AbstractFeature::Create<LevelRewardFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    for (const std::int32_t level : {0, 1, 5, 7, 10, -3, std::numeric_limits<std::int32_t>::min()}) {
        fixture.player->SetLevel(level);
        MessengerExtensions::Send(*fixture.messenger, LevelStartedMessage(level, "level"));
        const bool offered = feature->IsOfferAvailable(0);
        Fuzz::Check(level != 0 || !offered, "level 0 was offered");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    LevelReward(text);
    LocationRewardConfig config;
    try {
        config = Json::FieldBased::FromJson<LocationRewardConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("location_reward", config);
    auto feature = Features::AbstractFeature::Create<LiveLocationRewardFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    for (const char* location : {"Square", "Gate", "default", ""}) {
        std::shared_ptr<const SkuBundle> bundle;
        if (feature->TryGetRewardBundle(location, bundle)) {
            Fuzz::Check(bundle != nullptr && !bundle->IsEmpty(), "an empty reward was answered");
        }
    }
    return 0;
}
