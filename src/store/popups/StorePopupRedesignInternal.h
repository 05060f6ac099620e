#pragma once

// What the redesigned store popup's source files share (StorePopupRedesign.cpp, its section builders and its
// rolling strip); not for use outside them.

#include <chrono>
#include <string>

namespace Corvella::Tillora::StorePopupRedesignDetail {

// A time left as the store's timers show it, in the shared localization.
std::string Countdown(std::chrono::nanoseconds left);

// A rewarded video can show now at the placement.
bool CanShowVideo(const std::string& placement);

} // namespace Corvella::Tillora::StorePopupRedesignDetail
