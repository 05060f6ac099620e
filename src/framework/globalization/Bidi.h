#pragma once

// Right-to-left text: the one place that runs the Unicode bidirectional algorithm and Arabic joining
// (FriBidi, kept inside Bidi.cpp).
//
// - VisualRightToLeft: one line of logical text laid out in a right-to-left paragraph, as it is drawn from
//   left to right (runs reordered, brackets mirrored, Arabic letters joined, lam-alef ligatures made). This is
//   what a label with its right-to-left flag on shows.
// - IsRightToLeftInput: whether a text starts (outside rich-text tags) with a Hebrew or Arabic letter.
// - Shape / Reverse: the shaping of a localized text for such a label. Shape writes the text with its Arabic
//   letters in their joined forms in reverse of reading order; reversed as a whole the result is the text in
//   reading order again, which the label then lays out right to left. Rich-text tags ("<color=red>") survive
//   the reversal unchanged and digits keep their order.
//
// Texts are code points; ill-formed input is the caller's to refuse (see Unicode.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Globalization {

struct RightToLeftShapeOptions {
    // Persian letter forms (yeh and kaf) and, unless digits are preserved, Persian digits.
    bool farsi = false;
    // Rich-text tags ("<" up to ">") are kept whole and do not break the joining of the letters around them;
    // off, their characters are text like any other.
    bool fixTags = true;
    // Digits stay as written; off, the ASCII digits become Arabic-Indic ones.
    bool preserveNumbers = true;
};

struct Bidi {
    // The visual order of one line of logical text in a right-to-left paragraph. With `visualToLogical`, it
    // receives for every visual position the index of its logical character. Ligature fillers are left out.
    static std::u32string VisualRightToLeft(std::u32string_view logical,
                                            std::vector<std::size_t>* visualToLogical = nullptr);

    // The text with its Arabic letters in their joined (presentation) forms and lam-alef ligatures; the order
    // of the characters is kept (a ligature takes the place of its two letters).
    static std::u32string JoinArabic(std::u32string_view logical);

    // True when the first letter outside rich-text tags lies in U+0591..U+05F4, U+0600..U+06FF,
    // U+0870..U+08FF, U+FB50..U+FDFF or U+FE70..U+FEFF. A "<" starts a tag and a ">" ends it; characters that
    // are not letters are skipped. A text without a letter outside tags is not right-to-left input.
    static bool IsRightToLeftInput(std::u32string_view text);
    // The same over UTF-8; scanning stops (false) at the first ill-formed sequence.
    static bool IsRightToLeftInput(std::string_view utf8);

    // Appends the shaped `text` to `output` (see the top of this file).
    static void Shape(std::u32string_view text, std::u32string& output, const RightToLeftShapeOptions& options);

    // Reverses `count` characters of `buffer` from `start` (clamped to the buffer).
    static void Reverse(std::u32string& buffer, std::size_t start, std::size_t count) noexcept;
};

} // namespace Corvella::Globalization
