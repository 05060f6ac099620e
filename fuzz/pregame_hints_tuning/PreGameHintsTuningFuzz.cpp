// The pre-game hints' tuning file as the game reads it: any text gives a tuning whose every timing is a
// finite number from 0 to 60 seconds, or an InvalidDataException.

#include "FuzzSupport.h"

#include "framework/core/Exceptions.h"
#include "wordgame/hints/pregame/PreGameHintsTuning.h"

#include <cmath>
#include <initializer_list>
#include <string>

using namespace Corvella;
using namespace Corvella::Lexiweave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const PreGameHintsTuning tuning = PreGameHintsTuning::FromText(std::string(Fuzz::AsText(data, size)));
        for (float value :
             {tuning.moveToWheelDelay, tuning.magicDelay, tuning.moveToHolderDelay, tuning.rotateWheelDelay,
              tuning.starFlyDuration, tuning.starFlyDelay, tuning.peckerStartDelay, tuning.beetleFlightSeconds,
              tuning.beetleWalkSecondsPerPixel, tuning.coinRevealSeconds}) {
            Fuzz::Check(std::isfinite(value) && value >= 0 && value <= PreGameHintsTuning::MaxSeconds,
                        "a timing out of range was read");
        }
    } catch (const InvalidDataException&) {
    }
    return 0;
}
