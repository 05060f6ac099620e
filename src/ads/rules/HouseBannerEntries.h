#pragma once

// The house banner's entries as the remote configuration gives them ("default_banners_transition_urls"):
// {link,picture},{link,picture},... The outer braces are dropped, the rest is split at each "},{" (empty parts
// kept), and each part at its first comma into the store link and the picture's address; a part without a comma
// is an empty slot. Both lists are as long as the number of parts.

#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct HouseBannerEntries {
    std::vector<std::string> Links;
    std::vector<std::string> Pictures;

    // An empty text gives no slots.
    static HouseBannerEntries Parse(std::string_view text);
    std::size_t Count() const noexcept { return Links.size(); }
};

} // namespace Corvella::Tillora
