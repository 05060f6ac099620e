/*
 * Fixes the numbers of the device languages and platforms and gives each platform its name as
 * text.
 */
#pragma once

#include <cstdint>

namespace Corvella::Engine {

// The device language as the engine numbers it.
enum class SystemLanguage : std::int32_t {
    // Values are written out, so moving a line doesn't renumber anything. Zero is a real language:
    // a zero-initialised value means Afrikaans, not Unknown.
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    // Separate from the general Chinese (6), so a test for Chinese alone misses both of these.
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43
};

// The platform the runtime stands for.
enum class RuntimePlatform : std::int32_t {
    LinuxPlayer = 0,
    WindowsPlayer = 1,
    OSXPlayer = 2,
    Android = 3,
    IPhonePlayer = 4
};

// The engine's name of the platform ("Android", "LinuxPlayer", ...).
constexpr const char* ToString(RuntimePlatform platform) noexcept {
    // Without a default label, compilers can warn when a new platform has no case here.
    switch (platform) {
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to RuntimePlatform.
    return "Unknown";
}

} // namespace Corvella::Engine
