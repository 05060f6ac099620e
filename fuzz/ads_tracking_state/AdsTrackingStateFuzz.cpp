// The ads-tracking feature's saved state as the next launch reads it: a text that is no such record is refused
// only with the framework's errors; a record's show count never reads below 0, and its last show time, written
// again, reads back the same time.

#include "FuzzSupport.h"

#include "ads/rules/AdsTrackingFeature.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <cstdint>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0;
    }
    AdsTrackingCampaignState state;
    try {
        state = Json::FieldBased::FromJson<AdsTrackingCampaignState>(Fuzz::AsText(data, size));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Fuzz::Check(AdsTrackingCampaign::ReadShowCount(state.st) >= 0, "a show count below 0");
    const UtcTime shown = AdsTrackingCampaign::ReadLastShowTime(state.lsts);
    const std::int64_t written = AdsTrackingCampaign::WrittenLastShowTime(shown);
    Fuzz::Check(written >= 0, "a last show time written below 0");
    Fuzz::Check(written == 0 || written == state.lsts, "a last show time written otherwise than saved");
    Fuzz::Check(AdsTrackingCampaign::ReadLastShowTime(written) == shown, "a written last show time reads otherwise");
    return 0;
}
