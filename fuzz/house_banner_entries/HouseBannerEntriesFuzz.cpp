// The house banner's entries text ("default_banners_transition_urls") as the banner reads it: never refused;
// one link and one picture per part, a slot either both empty or split at its first comma, and no piece longer
// than the text.

#include "FuzzSupport.h"

#include "ads/rules/HouseBannerEntries.h"

#include <cstdint>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0;
    }
    const std::string text(Fuzz::AsText(data, size));
    const Tillora::HouseBannerEntries entries = Tillora::HouseBannerEntries::Parse(text);
    Fuzz::Check(entries.Links.size() == entries.Pictures.size(), "links and pictures of different counts");
    Fuzz::Check(text.empty() == (entries.Count() == 0), "an empty text has no slots and any other has one or more");
    for (std::size_t slot = 0; slot < entries.Count(); ++slot) {
        const std::string& link = entries.Links[slot];
        const std::string& picture = entries.Pictures[slot];
        Fuzz::Check(link.size() + picture.size() <= text.size(), "a slot longer than the text");
        Fuzz::Check(link.find(',') == std::string::npos, "a link split after its first comma");
        Fuzz::Check(text.find(link + "," + picture) != std::string::npos || (link.empty() && picture.empty()),
                    "a slot that is not in the text");
    }
    return 0;
}
