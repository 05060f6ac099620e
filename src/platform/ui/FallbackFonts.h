#pragma once

// The rich-text labels' global list of fallback fonts: the fonts a label draws a letter with when its own font
// has none, in list order. A font is in the list at most once. Main thread only.

#include "platform/assets/FontAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Engine {

class FallbackFonts {
public:
    // The list every label consults.
    static FallbackFonts& Global();

    // False (and nothing changes) for a null font or one already in the list.
    bool Add(std::shared_ptr<const FontAsset> font);
    // False when the font is not in the list.
    bool Remove(const std::shared_ptr<const FontAsset>& font);
    bool Contains(const std::shared_ptr<const FontAsset>& font) const;
    const std::vector<std::shared_ptr<const FontAsset>>& Fonts() const noexcept { return fonts_; }
    void Clear();
    // Grows with every change of the list, so that what was drawn with an older list can be drawn again.
    std::uint64_t Version() const noexcept { return version_; }

private:
    std::vector<std::shared_ptr<const FontAsset>> fonts_;
    std::uint64_t version_ = 0;
};

} // namespace Corvella::Engine
