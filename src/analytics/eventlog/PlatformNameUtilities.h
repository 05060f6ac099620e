#pragma once

#include <string>

namespace Corvella::Analytics {

struct PlatformNameUtilities {
    // The platform name the event log and its upload address carry: "Android", the platform this build stands
    // for (the desktop stand-in reports the game as its Android build).
    static std::string GetPlatformName();
};

} // namespace Corvella::Analytics
