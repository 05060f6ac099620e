// The reward asset of a found story item: any text is read or refused with the framework's
// InvalidDataException; what was read has an id, a known SKU and an amount from 0, and reads back the same
// after it is written.

#include "FuzzSupport.h"

#include "rewards/AchivementPopupReward_SO.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AchivementPopupReward_SO setting;
    try {
        setting = AchivementPopupReward_SO::Read(Fuzz::AsText(data, size));
    } catch (const InvalidDataException&) {
        return 0;
    }
    Fuzz::Check(!setting.id.empty(), "a setting without an id was read");
    Fuzz::Check(setting.reward != SkuId::None && setting.reward < SkuId::Max, "an unknown SKU was read");
    Fuzz::Check(setting.rewardAmount >= 0, "a negative amount was read");
    const std::string written = AchivementPopupReward_SO::Write(setting);
    try {
        const AchivementPopupReward_SO again = AchivementPopupReward_SO::Read(written);
        // Texts with invalid UTF-8 are written with replacement characters, so only the rest must match.
        Fuzz::Check(again.reward == setting.reward && again.rewardAmount == setting.rewardAmount,
                    "a written setting reads back differently: " + written);
    } catch (const InvalidDataException&) {
        Fuzz::Fail("a written setting is refused: " + written);
    }
    return 0;
}
