/*
 * Keeps one ordered font list and a version that rises only when a call really changes it. Refused
 * additions, failed removals and clearing an empty list leave the version alone, so they cause no
 * redrawing.
 */
#include "platform/ui/FallbackFonts.h"

#include <algorithm>

namespace Corvella::Engine {

FallbackFonts& FallbackFonts::Global() {
    static FallbackFonts fonts;
    return fonts;
}

bool FallbackFonts::Add(std::shared_ptr<const FontAsset> font) {
    // Fonts are compared by pointer, so two separate FontAsset objects with equal content count as
    // two fonts.
    if (!font || Contains(font)) {
        return false;
    }
    fonts_.push_back(std::move(font));
    ++version_;
    return true;
}

bool FallbackFonts::Remove(const std::shared_ptr<const FontAsset>& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (!font || found == fonts_.end()) {
        return false;
    }
    fonts_.erase(found);
    ++version_;
    return true;
}

void FallbackFonts::Clear() {
    if (!fonts_.empty()) {
        fonts_.clear();
        ++version_;
    }
}

bool FallbackFonts::Contains(const std::shared_ptr<const FontAsset>& font) const {
    return std::find(fonts_.begin(), fonts_.end(), font) != fonts_.end();
}

} // namespace Corvella::Engine
