#pragma once

// The challenge center's popups' animation state "out", played as they hide: their animated part (the popup's
// animation container) shrinks to 0.9 of its size, easing in, over the popup's hide time (its show time when it
// has none), while the popup fades away. A popup shown again starts whole (scale 1, or its zoom's own scale).
//
//   ChallengePopupOutState::Play(*this);   // in OnHiding
//   ChallengePopupOutState::Reset(*this);  // in OnShowing
//
// Main thread only.

#include "ui/popups/framework/APopup.h"

namespace Corvella::Tillora {

struct ChallengePopupOutState {
    static constexpr const char* Name = "out";
    static constexpr float Scale = 0.9f;
    // `part`: what shrinks, the popup's animation container when none; without either (or tweens) nothing plays.
    static void Play(Popups::APopup& popup, Engine::UI::RectTransform* part = nullptr);
    static void Reset(Popups::APopup& popup, Engine::UI::RectTransform* part = nullptr);
    // Only ends a state still playing (for a popup whose show animation sets the scale itself).
    static void Stop(Popups::APopup& popup);
    static float Seconds(const Popups::APopup& popup) noexcept;
};

} // namespace Corvella::Tillora
