#include "backend/settings/KeyComparer.h"

#include "framework/globalization/Unicode.h"

#include <unicode/uchar.h>

#include <functional>

namespace Corvella {

namespace {

// Walks a text as upper-cased code points. A byte that does not start a well-formed UTF-8 sequence is
// yielded on its own, above the code point range, so it only ever equals the same byte.
class FoldedCodePoints {
public:
    explicit FoldedCodePoints(std::string_view text) noexcept : text_(text) {}

    bool Next(char32_t& value) noexcept {
        if (offset_ >= text_.size()) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(text_[offset_]);
        if (byte < 0x80) {
            ++offset_;
            value = byte >= 'a' && byte <= 'z' ? static_cast<char32_t>(byte - ('a' - 'A')) : byte;
            return true;
        }
        char32_t codePoint = 0;
        if (Globalization::Unicode::TryDecodeUtf8(text_, offset_, codePoint)) {
            value = static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
        } else {
            ++offset_;
            value = 0x110000 + byte;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
};

} // namespace

bool KeyComparerUtility::Equals(KeyComparer comparer, std::string_view a, std::string_view b) noexcept {
    if (comparer == KeyComparer::Ordinal) {
        return a == b;
    }
    FoldedCodePoints left(a);
    FoldedCodePoints right(b);
    char32_t x = 0;
    char32_t y = 0;
    while (true) {
        const bool hasLeft = left.Next(x);
        const bool hasRight = right.Next(y);
        if (hasLeft != hasRight) {
            return false;
        }
        if (!hasLeft) {
            return true;
        }
        if (x != y) {
            return false;
        }
    }
}

std::size_t KeyComparerUtility::GetHashCode(KeyComparer comparer, std::string_view text) noexcept {
    if (comparer == KeyComparer::Ordinal) {
        return std::hash<std::string_view>{}(text);
    }
    // FNV-1a, one step per folded code point.
    std::uint64_t hash = 14695981039346656037ull;
    FoldedCodePoints points(text);
    char32_t value = 0;
    while (points.Next(value)) {
        hash ^= static_cast<std::uint32_t>(value);
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

} // namespace Corvella
