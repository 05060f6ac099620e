#pragma once

// Classifies the screen by the ratio of its short side to its long side (r): standard phones
// (0.55 < r < 0.58), tablets (0.72 < r < 0.77, r = 0.625, 0.68 < r < 0.72), long phones (0.46 <= r <= 0.55),
// extra-large (0.35 < r <= 0.37), unknown otherwise. The answer is worked out on every call and again when
// the component's rectangle changes size; it is not kept.

#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class DiviceScreenType : std::int32_t {
    StandartScreen = 0,
    LongScreen = 1,
    TabletScreen = 2,
    ExtraLargeScreen = 3,
    UnknownScreen = 4
};

class DiviceScreenDetector : public Engine::UI::UIBehaviour {
public:
    DiviceScreenDetector() = default;
    DiviceScreenDetector(const DiviceScreenDetector&) = default;

    // The screen of the running engine.
    DiviceScreenType DetectDevice() const;
    static DiviceScreenType Classify(std::int32_t width, std::int32_t height);

    // The classification of the last size change (Unknown before any).
    DiviceScreenType LastDetected() const noexcept { return last_; }

protected:
    void OnRectTransformDimensionsChange() override { last_ = DetectDevice(); }

private:
    DiviceScreenType last_ = DiviceScreenType::UnknownScreen;
};

} // namespace Corvella::Tillora
