/*
 * Stands in for a browser by logging the address and keeping the cleaned copy, under a mutex, for
 * LastOpenedUrl.
 */
#include "platform/engine/SystemBrowser.h"

#include "platform/engine/Debug.h"

#include <mutex>

namespace Corvella::Engine {

namespace {

std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::string& Last() {
    static std::string last;
    return last;
}

} // namespace

void SystemBrowser::OpenURL(std::string_view url) {
    if (url.empty()) {
        Debug::LogWarning("[Browser] No address to open");
        return;
    }
    std::string shown(url);
    for (char& c : shown) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // turn into "?".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    {
        std::lock_guard lock(Guard());
        Last() = shown;
    }
    Debug::Log("[Browser] Open " + shown);
}

std::string SystemBrowser::LastOpenedUrl() {
    std::lock_guard lock(Guard());
    return Last();
}

} // namespace Corvella::Engine
