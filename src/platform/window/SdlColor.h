#pragma once

// The engine's float colours as SDL's 8-bit ones.

#include "platform/engine/Color.h"

#include <SDL_pixels.h>

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::Window {

inline Uint8 ToByte(float channel) {
    if (!std::isfinite(channel)) {
        return 0;
    }
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

} // namespace Corvella::Engine::Window
