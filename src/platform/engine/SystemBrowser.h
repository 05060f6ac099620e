#pragma once

// The system browser as the desktop and terminal builds have it: there is no browser to hand a page to, so
// opening a page writes "[Browser] Open <address>" to the engine log, with control characters shown as "?",
// and remembers the address for whoever drives the build (tests, the terminal front end). An empty address is
// a warning and opens nothing.

#include <string>
#include <string_view>

namespace Corvella::Engine {

struct SystemBrowser {
    static void OpenURL(std::string_view url);
    // The last address opened; empty before one.
    static std::string LastOpenedUrl();
};

} // namespace Corvella::Engine
