#pragma once

// Small helpers of the word-game template.

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

#include <string>
#include <string_view>
#include <utility>

namespace Corvella::Larkspire {

struct Utilities {
    // The first canvas on the transform's object or above it; null when there is none.
    static Engine::UI::Canvas* GetCanvas(const Engine::Transform* transform);
    // t cubed.
    static float EaseIn(float t) { return t * t * t; }
    // 1 - (1 - t) cubed.
    static float EaseOut(float t) {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    // The MD5 digest of the text's ASCII bytes (every character outside ASCII, and every byte that is not
    // UTF-8, counts as "?"), as 32 lower-case hexadecimal digits.
    static std::string CalculateMD5Hash(std::string_view input);
    // The text as its ASCII bytes, as CalculateMD5Hash digests it.
    static std::string ToAscii(std::string_view input);
    template <typename T> static void SwapValue(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
};

} // namespace Corvella::Larkspire

namespace Corvella::Lexiweave {

// The same exchange for the template's own tween of the word-game screen.
struct Utilities {
    template <typename T> static void SwapValue(T& a, T& b) { Larkspire::Utilities::SwapValue(a, b); }
};

} // namespace Corvella::Lexiweave
