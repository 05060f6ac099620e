/*
 * Lays out or joins right-to-left text through FriBidi and decides whether a text reads that way.
 * Joining works in a buffer of fixed length: a letter absorbed by a ligature leaves a filler
 * behind, so indexes still match the source until the callers drop those fillers. One small
 * scanner serves both the UTF-32 and the UTF-8 test. Nothing is kept between calls.
 */
#include "framework/globalization/Bidi.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Corvella::Globalization {

namespace {

// JoinInPlace hands the string's own memory to FriBidi, which needs equal element sizes.
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

// May also stand in the source text, so a filler is dropped only where the source has another
// character.
constexpr char32_t Filler = FRIBIDI_CHAR_FILL;

FriBidiStrIndex CheckedLength(std::size_t size) {
    // Half the index type's maximum is the limit, so the cast below cannot overflow.
    if (size > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max() / 2)) {
        throw ArgumentOutOfRangeException("text", "The text is too long for right-to-left layout.");
    }
    return static_cast<FriBidiStrIndex>(size);
}

// Arabic joining of `text` in place. A letter that a ligature absorbed becomes the filler character.
void JoinInPlace(std::u32string& text) {
    if (text.empty()) {
        return;
    }
    const FriBidiStrIndex length = CheckedLength(text.size());
    // The same memory under FriBidi's type: shaping writes straight into `text`.
    auto* chars = reinterpret_cast<FriBidiChar*>(text.data());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    // A fixed direction: the base level does not depend on the first letter of the text.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // Zero means failure; the text then stays unjoined, which callers see as plain letters without
    // fillers.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        return;
    }
    fribidi_get_joining_types(chars, length, joining.data());
    // Turns the joining types into the form each letter takes, so it must run between reading the
    // types and shaping. The flags below ask for Arabic forms and ligatures only; brackets are not
    // mirrored here.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), chars);
}

// These blocks hold digits and marks too: U+0661 is in range but is a digit. Feed therefore tests
// for a letter first.
bool IsRightToLeftLetter(char32_t c) noexcept {
    return (c >= 0x0591 && c <= 0x05F4) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0870 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The first-letter scan of IsRightToLeftInput, fed one code point at a time.
class FirstLetterScan {
public:
    // 1: right to left, 0: left to right, -1: not decided yet.
    int Feed(char32_t c) {
        // The closing ">" is skipped with its tag. A "<" that is not closed leaves the rest of the
        // text undecided.
        if (inTag_) {
            inTag_ = c != U'>';
            return -1;
        }
        if (c == U'<') {
            inTag_ = true;
            return -1;
        }
        if (!Unicode::IsLetter(c)) {
            return -1;
        }
        return IsRightToLeftLetter(c) ? 1 : 0;
    }

private:
    // Lives across Feed calls, so each text needs a fresh scan object.
    bool inTag_ = false;
};

// Maps one character to one character, which keeps the positions in Shape aligned.
char32_t FarsiLetter(char32_t c) noexcept {
    switch (c) {
    case U'\u064A': // Arabic yeh
        return U'\u06CC';
    case U'\u0643': // Arabic kaf
        return U'\u06A9';
    default:
        return c;
    }
}

} // namespace

std::u32string Bidi::VisualRightToLeft(std::u32string_view logical, std::vector<std::size_t>* visualToLogical) {
    // Cleared before the early return, so an empty text also gives an empty map.
    if (visualToLogical) {
        visualToLogical->clear();
    }
    if (logical.empty()) {
        return {};
    }
    const FriBidiStrIndex length = CheckedLength(logical.size());
    std::vector<FriBidiChar> input(logical.begin(), logical.end());
    std::vector<FriBidiChar> visual(logical.size() + 1);
    std::vector<FriBidiStrIndex> map(logical.size());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    std::u32string out;
    out.reserve(logical.size());
    if (fribidi_log2vis(input.data(), length, &direction, visual.data(), nullptr, map.data(), nullptr) == 0) {
        // The library refused the text: show it as it is.
        out.assign(logical);
        if (visualToLogical) {
            // An identity map, so that the caller still gets one entry per output character.
            for (std::size_t i = 0; i < logical.size(); ++i) {
                visualToLogical->push_back(i);
            }
        }
        return out;
    }
    for (std::size_t i = 0; i < logical.size(); ++i) {
        const auto from = static_cast<std::size_t>(map[i]);
        const auto c = static_cast<char32_t>(visual[i]);
        // Skips a filler made by a ligature in both outputs, which keeps them the same length.
        if (c == Filler && logical[from] != Filler) {
            continue;
        }
        out.push_back(c);
        if (visualToLogical) {
            visualToLogical->push_back(from);
        }
    }
    return out;
}

std::u32string Bidi::JoinArabic(std::u32string_view logical) {
    std::u32string text(logical);
    JoinInPlace(text);
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Joining keeps the length, so index i means the same character in both texts.
        if (text[i] != Filler || logical[i] == Filler) {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool Bidi::IsRightToLeftInput(std::u32string_view text) {
    FirstLetterScan scan;
    for (const char32_t c : text) {
        if (const int decided = scan.Feed(c); decided >= 0) {
            return decided == 1;
        }
    }
    return false;
}

bool Bidi::IsRightToLeftInput(std::string_view utf8) {
    FirstLetterScan scan;
    std::size_t offset = 0;
    char32_t c = 0;
    while (Unicode::TryDecodeUtf8(utf8, offset, c)) {
        if (const int decided = scan.Feed(c); decided >= 0) {
            return decided == 1;
        }
    }
    return false;
}

void Bidi::Shape(std::u32string_view text, std::u32string& output, const RightToLeftShapeOptions& options) {
    // The letters outside tags, joined as one text so that a tag between two letters does not part them.
    std::u32string letters;
    // positions[k] is the index in `text` of letters[k]; for "<b>xy" with tags kept it holds 3 and
    // 4.
    std::vector<std::size_t> positions;
    letters.reserve(text.size());
    positions.reserve(text.size());
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (options.fixTags) {
            if (inTag) {
                // The ">" itself still belongs to the tag and is skipped as well.
                inTag = c != U'>';
                continue;
            }
            if (c == U'<') {
                inTag = true;
                continue;
            }
        }
        char32_t mapped = options.farsi ? FarsiLetter(c) : c;
        // Runs on the ASCII digits only: "5" becomes U+0665, or U+06F5 with farsi.
        if (!options.preserveNumbers && mapped >= U'0' && mapped <= U'9') {
            mapped = (options.farsi ? U'\u06F0' : U'\u0660') + (mapped - U'0');
        }
        letters.push_back(mapped);
        positions.push_back(i);
    }
    JoinInPlace(letters);

    // Starts as a copy, so the tag characters, which have no entry in `letters`, stay as written.
    std::u32string shaped(text);
    std::vector<bool> absorbed(text.size(), false);
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const std::size_t at = positions[k];
        if (letters[k] == Filler && text[at] != Filler) {
            absorbed[at] = true;
        } else {
            shaped[at] = letters[k];
        }
    }
    output.reserve(output.size() + shaped.size());
    // Written back to front: "<b>12" comes out as "21>b<", and reversing the whole result restores
    // both the tag and the number.
    for (std::size_t i = shaped.size(); i-- > 0;) {
        if (!absorbed[i]) {
            output.push_back(shaped[i]);
        }
    }
}

void Bidi::Reverse(std::u32string& buffer, std::size_t start, std::size_t count) noexcept {
    if (start >= buffer.size()) {
        return;
    }
    // Clamping against the remainder avoids an overflow of start + count: with 5 characters, start
    // 3 and count 10, the end is 5.
    const std::size_t end = start + std::min(count, buffer.size() - start);
    std::reverse(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                 buffer.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace Corvella::Globalization
