#pragma once

// The wild cards' small views, apart from their objects: when the receiver on the album shows its claim button and
// when, after the claim, the card is back on the bar; the tutorial's sample bar; an amount of duplicate currency.
// None of them changes game state: the album collects the card before any of this plays.

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

struct WildCardReceiverTiming {
    static constexpr float FlySeconds = 0.5f;
    static constexpr float InClipFrames = 30;
    static constexpr float OutClipFrames = 45;
    static constexpr float FramesPerSecond = 60;

    // After the receiver is shown: the "in" clip at 0.9 × the flight, the claim button after the clip.
    float InClipStart = 0;
    float ClaimShown = 0;
    // After the claim: the card leaves at 0.9 × the "out" clip, is back on the bar after the clip and the flight.
    float CardLeaves = 0;
    float Received = 0;

    static WildCardReceiverTiming For(float flySeconds = FlySeconds, float inClipFrames = InClipFrames,
                                      float outClipFrames = OutClipFrames);
};

struct WildCardViews {
    // The tutorial's sample bar.
    static constexpr IntProgress TutorialSample{3, 4};
    // "5" for one, "3x5" for three.
    static std::string AmountText(std::int32_t value, std::int32_t count);
};

} // namespace Corvella::Tillora
