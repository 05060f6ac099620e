#pragma once

// What the animation tests share.

namespace Corvella::Engine::Testing {

// One frame at 30 frames a second, in seconds.
inline constexpr float Frame = 1 / 30.0f;

} // namespace Corvella::Engine::Testing
