#pragma once

// Reads the fields of a comma-separated text one after another without copying: each field is a view
// into the caller's text, which must outlive the tokenizer. Rows are not tracked: a line ending is just
// another field separator ("\r\n" counts as one), and the caller knows how many fields make a row.
// Indices (Position) are byte offsets into the UTF-8 text; the positions named in format errors count
// UTF-16 units, as the text's other readers see it. Numbers are read in the invariant culture.

#include <cstdint>
#include <string_view>

namespace Corvella {

// What a number field may hold besides its digits.
enum class CsvNumberStyles : std::int32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    Number = Integer | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
};

class CsvTokenizer {
public:
    // A single final line ending of the text is ignored.
    explicit CsvTokenizer(std::string_view text) noexcept;

    // Advances to the next field; false once the text is exhausted (and on every call after that).
    // A malformed quoted field fails with a FormatException and leaves the tokenizer at the end of the text.
    bool MoveNext();

    // Advances and returns the field; a quoted field comes without its enclosing quotes (doubled quotes
    // inside stay doubled). Past the last field fails with InvalidOperationException "End of sequence.".
    std::string_view NextTokenWithoutQuotes();

    // Advances and parses the field as NextTokenWithoutQuotes returns it; a field that does not parse fails
    // with a FormatException. NextInt takes a decimal point and group commas (after the first digit, before
    // the point) when the style allows them; a fraction that is not zero, or a value beyond 32 bits, fails
    // with FormatException "Value was either too large or too small for an Int32.". NextDouble also takes "NaN",
    // "Infinity" and "-Infinity" in any letter case; a magnitude too large for a double gives an infinity, one too
    // small gives zero.
    std::int32_t NextInt(CsvNumberStyles style = CsvNumberStyles::Integer);
    double NextDouble(CsvNumberStyles style = CsvNumberStyles::Float);

    // The end index of the current field (the separator after it, or the text length); -1 before the first.
    std::int32_t Position() const noexcept { return end_; }

private:
    void ScanQuoted();

    std::string_view text_;
    std::int32_t start_ = 0;
    std::int32_t end_ = -1;
    bool exhausted_ = false;
};

} // namespace Corvella
