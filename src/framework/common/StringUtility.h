#pragma once

// Comma-separated lists. A text with n commas has n + 1 pieces, empty pieces included; pieces are not
// trimmed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {

enum class StringSplitOptions : std::int32_t { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2 };

struct StringUtility {
    // The pieces in order; empty pieces are dropped with RemoveEmptyEntries (no other option is looked at).
    // An empty text gives no pieces.
    static std::vector<std::string> SplitCsv(std::string_view csv,
                                             StringSplitOptions splitOptions = StringSplitOptions::None);
    static std::vector<std::string> SplitCsv(const std::optional<std::string>& csv,
                                             StringSplitOptions splitOptions = StringSplitOptions::None);
    static std::vector<std::string> SplitCsv(const std::string& csv,
                                             StringSplitOptions splitOptions = StringSplitOptions::None) {
        return SplitCsv(std::string_view(csv), splitOptions);
    }
    static std::vector<std::string> SplitCsv(const char* csv,
                                             StringSplitOptions splitOptions = StringSplitOptions::None) {
        return SplitCsv(csv ? std::string_view(csv) : std::string_view(), splitOptions);
    }

    // The pieces that read as 32-bit integers (leading and trailing white space and a leading sign allowed),
    // in order; other pieces are skipped without error.
    static std::vector<std::int32_t> SplitCsvInt(std::string_view csv);
    static std::vector<std::int32_t> SplitCsvInt(const std::optional<std::string>& csv);
    static std::vector<std::int32_t> SplitCsvInt(const std::string& csv) { return SplitCsvInt(std::string_view(csv)); }
    static std::vector<std::int32_t> SplitCsvInt(const char* csv) {
        return SplitCsvInt(csv ? std::string_view(csv) : std::string_view());
    }

    // One integer as SplitCsvInt reads its pieces.
    static bool TryParseInt32(std::string_view text, std::int32_t& value);
};

} // namespace Corvella
