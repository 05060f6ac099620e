#pragma once

// The weekly bonus popup's grid of 9 rows by 11 letter cells: where each letter of the sentence goes. Words are
// the sentence split at every space (two spaces give an empty word); a word starts a new row when it does not fit
// in the cells left after the blank before it; a word longer than a row goes on at the next row's start. Right to
// left, each row runs from column 10 toward column 0. A cell the walk never reaches keeps the state it had.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora::Presentation {

struct WeeklyBonusSentenceLayout {
    static constexpr std::int32_t Rows = 9;
    static constexpr std::int32_t Columns = 11;
    static constexpr std::int32_t Cells = Rows * Columns;

    enum class CellActive : std::int8_t { Untouched = 0, On = 1, Off = 2 };
    struct Cell {
        CellActive active = CellActive::Untouched;
        // The letter placed in the cell (one code point as UTF-8); empty when none.
        std::string letter;
    };
    // In reading order: cell (row r, column c) is r * 11 + c.
    using Grid = std::array<Cell, Cells>;

    // Lays the sentence out into `grid` (reset first). Ill-formed UTF-8 counts each broken byte as one letter.
    static void Lay(std::string_view sentence, bool rightToLeft, Grid& grid);
};

} // namespace Corvella::Tillora::Presentation
