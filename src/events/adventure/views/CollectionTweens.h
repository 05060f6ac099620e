#pragma once

// The two motions the puzzle collection's wall, frames and tutorial share, on the engine's tween layer and the
// frames' unscaled time; each tween is targeted at the object it moves and ends with it.

#include "platform/tween/Tween.h"

namespace Corvella::Engine::UI {
class CanvasGroup;
class RectTransform;
} // namespace Corvella::Engine::UI

namespace Corvella::Tillora::Presentation {

// `rect` moves from `from` (its anchored x) to `to` across `seconds`, easing out.
Engine::Tween SlideAnchoredX(Engine::UI::RectTransform& rect, float from, float to, float seconds);
// The group's alpha goes to `alpha` across `duration`.
Engine::Tween FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float duration);

} // namespace Corvella::Tillora::Presentation
