#pragma once

#include "framework/globalization/Culture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::WordPuzzle {

using CulturePtr = std::shared_ptr<const Globalization::Culture>;

// A word of a level: its language, its text, its letters as code points and its score.
// Comparisons with a text are culture-aware and ignore case.
class IWord {
public:
    virtual ~IWord() = default;

    virtual const CulturePtr& Culture() const = 0;
    virtual const std::string& WordStr() const = 0;
    virtual const std::string& WordDefinition() const = 0;
    // The letters as code points, in text order.
    virtual const std::u32string& Letters() const = 0;
    // The same letters as UTF-8 texts, one per code point.
    virtual const std::vector<std::string>& LettersStr() const = 0;
    // Number of code points.
    virtual std::int32_t Length() const = 0;
    virtual std::int32_t Score() const = 0;

    // Negative, 0 or positive as this word sorts before, equal to or after the text.
    virtual std::int32_t CompareTo(std::string_view other) const = 0;
    virtual bool Equals(std::string_view other) const = 0;
};

} // namespace Corvella::WordPuzzle
