/*
 * Sorts a screen into a device class from its size in pixels. DetectDevice feeds the engine's
 * current size to Classify, which folds landscape onto portrait and then tests ratio bands in
 * turn.
 */
#include "ui/items/rewards/DiviceScreenDetector.h"

#include "platform/engine/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Tillora {

namespace {

// Relative float comparison: near 0.625 the tolerance is about 6.25e-7. The denormal term keeps it
// above zero when both values are 0.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

DiviceScreenType DiviceScreenDetector::DetectDevice() const {
    return Classify(Engine::Screen::Width(), Engine::Screen::Height());
}

DiviceScreenType DiviceScreenDetector::Classify(std::int32_t width, std::int32_t height) {
    // Rejecting zero here also keeps the division below from dividing by it.
    if (width <= 0 || height <= 0) {
        return DiviceScreenType::UnknownScreen;
    }
    float r = static_cast<float>(width) / static_cast<float>(height);
    if (r > 1) {
        // 1920 x 1080 gives 1.78 and becomes 0.5625, the same as 1080 x 1920, so rotation does not
        // change the class.
        r = 1 / r;
    }
    if (0.55f < r && r < 0.58f) {
        return DiviceScreenType::StandartScreen;
    }
    if (0.72f < r && r < 0.77f) {
        return DiviceScreenType::TabletScreen;
    }
    // 800 x 1280 lands here. The tolerance absorbs rounding from the 1 / r step when the same
    // screen is held sideways.
    if (Approximately(r, 0.625f)) {
        return DiviceScreenType::TabletScreen;
    }
    if (0.68f < r && r < 0.72f) {
        return DiviceScreenType::TabletScreen;
    }
    if (0.46f <= r && r <= 0.55f) {
        return DiviceScreenType::LongScreen;
    }
    if (0.35f < r && r <= 0.37f) {
        return DiviceScreenType::ExtraLargeScreen;
    }
    // Gaps between the bands end here, for example 0.6 or a square screen at 1.
    return DiviceScreenType::UnknownScreen;
}

} // namespace Corvella::Tillora
