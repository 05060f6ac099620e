// Comma-separated text (localization tables, remote lists) read field by field the ways its readers read it:
// as text, as whole numbers and as floating-point numbers in each number style. Every field is a view into the
// text, positions only move forward within it, and the reading ends.

#include "FuzzSupport.h"

#include "framework/common/CsvTokenizer.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <cstdint>

using namespace Corvella;

namespace {

constexpr std::array Styles{CsvNumberStyles::None,           CsvNumberStyles::Integer,
                            CsvNumberStyles::Number,         CsvNumberStyles::Float,
                            CsvNumberStyles::AllowThousands, CsvNumberStyles::AllowDecimalPoint};

// Reads every field, the `pattern`-th way of reading first and then each in turn.
void ReadAll(std::string_view text, std::size_t pattern) {
    CsvTokenizer tokenizer(text);
    std::int32_t last = tokenizer.Position();
    Fuzz::Check(last == -1, "a position before the first field");
    // A field ends at a separator or at the end, so there are at most one more fields than bytes.
    for (std::size_t field = 0; field <= text.size() + 1; ++field) {
        const std::size_t way = (pattern + field) % (2 * Styles.size() + 1);
        try {
            if (way == 0) {
                const std::string_view token = tokenizer.NextTokenWithoutQuotes();
                Fuzz::Check(token.empty() || (token.data() >= text.data() &&
                                              token.data() + token.size() <= text.data() + text.size()),
                            "a field that is not part of the text");
            } else if (way <= Styles.size()) {
                tokenizer.NextInt(Styles[way - 1]);
            } else {
                tokenizer.NextDouble(Styles[way - 1 - Styles.size()]);
            }
        } catch (const InvalidOperationException&) {
            Fuzz::Check(!tokenizer.MoveNext(), "the end of the fields came before the last field");
            return; // "End of sequence."
        } catch (const FormatException&) {
            // a field that is not a number of the style, or a malformed quoted field (the tokenizer ends then)
        }
        const std::int32_t position = tokenizer.Position();
        Fuzz::Check(position >= last && position <= static_cast<std::int32_t>(text.size()),
                    "a position outside the text or moving back");
        last = position;
    }
    Fuzz::Check(!tokenizer.MoveNext(), "more fields than the text can hold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0; // positions are 32-bit; long texts only slow the search down
    }
    const std::string_view text = Fuzz::AsText(data, size);
    for (std::size_t pattern = 0; pattern <= 2 * Styles.size(); ++pattern) {
        ReadAll(text, pattern);
    }
    return 0;
}
