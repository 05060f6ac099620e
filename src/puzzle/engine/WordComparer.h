#pragma once

#include "puzzle/engine/IWord.h"

#include "framework/globalization/CultureStringComparer.h"

#include <cstdint>
#include <string_view>

namespace Corvella::WordPuzzle {

// The word comparer of a level: the culture's comparison with case ignored. Every word lookup of the engine
// (level, game and player maps) goes through the comparer of the level's culture.
class WordComparer {
public:
    // Fails with an ArgumentNullException for a missing culture.
    explicit WordComparer(CulturePtr culture);

    const CulturePtr& Culture() const { return comparer_.GetCulture(); }
    std::int32_t Compare(std::string_view a, std::string_view b) const { return comparer_.Compare(a, b); }
    bool Equals(std::string_view a, std::string_view b) const { return comparer_.Equals(a, b); }
    const Globalization::CultureStringComparer& StringComparer() const { return comparer_; }

private:
    Globalization::CultureStringComparer comparer_;
};

} // namespace Corvella::WordPuzzle
