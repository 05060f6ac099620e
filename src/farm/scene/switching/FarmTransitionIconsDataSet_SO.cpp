/*
 * Turns the list of icon entries into a map by farm name and checks shape names against the fixed
 * list.
 */
#include "farm/scene/switching/FarmTransitionIconsDataSet_SO.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Tillora {

bool FarmTransitionImage::IsKnownShape(const std::string& shape) {
    // Compares text, not pointers, and is case-sensitive: "circle" is known, "Circle" is not.
    return std::any_of(std::begin(Shapes), std::end(Shapes), [&shape](const char* known) { return shape == known; });
}

OrderedMap<std::string, FarmTransitionImage> FarmTransitionIconsDataSet_SO::GetFarmTransitionIcons() const {
    OrderedMap<std::string, FarmTransitionImage> icons;
    for (const IconsInfo& info : icons_) {
        // An empty name also counts as blank, because all_of is true for an empty range. The
        // unsigned char parameter matters: isspace is undefined for negative char values.
        const bool blank = std::all_of(info.FarmName.begin(), info.FarmName.end(),
                                       [](unsigned char c) { return std::isspace(c) != 0; });
        if (blank || icons.contains(info.FarmName)) {
            continue;
        }
        icons.try_emplace(info.FarmName, info.TransitionImage);
    }
    return icons;
}

} // namespace Corvella::Tillora
