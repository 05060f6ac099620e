/*
 * Fills, empties and reads the cells of one guess row, and converts text between UTF-8 and the
 * UTF-16 code units the cells hold. A space marks an empty cell, so typing, erasing and the
 * completeness check all rest on that one symbol.
 */
#include "dailypuzzle/model/DailyWordAttemptData.h"

#include "framework/globalization/Unicode.h"

#include <algorithm>

namespace Corvella::Tillora {

bool DailyWordAttemptData::TryAddKey(char16_t symbol) {
    // The first gap is filled, not the place after the last letter: with a locked letter in cell
    // 2, typed letters go to cells 1, 3, 4 and so on.
    for (DailyWordCharData& cell : DailyWordChars) {
        if (cell.IsEmpty()) {
            cell = DailyWordCharData{symbol, DailyWordCharState::OnProcessState, false};
            return true;
        }
    }
    return false;
}

bool DailyWordAttemptData::TryRemoveKey() {
    for (auto it = DailyWordChars.rbegin(); it != DailyWordChars.rend(); ++it) {
        if (!it->IsEmpty() && !it->IsLocked) {
            *it = DailyWordCharData{};
            return true;
        }
    }
    return false;
}

bool DailyWordAttemptData::CheckDailyWordAttemptComplete() const noexcept {
    // Also true for a row of no cells, since there is none that could be empty.
    return std::none_of(DailyWordChars.begin(), DailyWordChars.end(),
                        [](const DailyWordCharData& cell) { return cell.IsEmpty(); });
}

std::u16string DailyWordAttemptData::GetWord16() const {
    std::u16string word;
    word.reserve(DailyWordChars.size());
    for (const DailyWordCharData& cell : DailyWordChars) {
        word.push_back(cell.Symbol);
    }
    return word;
}

std::string DailyWordAttemptData::GetWord() const {
    return DailyWordToUtf8(GetWord16());
}

std::int32_t DailyWordAttemptData::CountCells(DailyWordCharState state) const noexcept {
    return static_cast<std::int32_t>(std::count_if(DailyWordChars.begin(), DailyWordChars.end(),
                                                   [state](const DailyWordCharData& c) { return c.State == state; }));
}

std::u16string DailyWordToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t cp = 0;
        const std::size_t at = offset;
        if (!Globalization::Unicode::TryDecodeUtf8(text, offset, cp)) {
            units.push_back(u'\xFFFD');
            // Restarting one byte after the failed position guarantees progress and gives one
            // U+FFFD per bad byte.
            offset = at + 1;
            continue;
        }
        if (cp > 0xFFFF) {
            // Splits a code point above U+FFFF into a surrogate pair: U+1F600 less 0x10000 is
            // 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

std::string DailyWordToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the
        // end of the text counts as lone.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        Globalization::Unicode::AppendUtf8(out, cp);
    }
    return out;
}

} // namespace Corvella::Tillora
