/*
 * Splits comma-separated text into strings or 32-bit integers. SplitCsv and SplitCsvInt both walk
 * the text through ForEachPiece, which hands out views into the caller's text, and each piece is
 * copied or parsed before the call returns. A missing optional text gives the same empty list as
 * an empty one.
 */
#include "framework/common/StringUtility.h"

#include <array>
#include <charconv>

namespace Corvella {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename OnPiece> void ForEachPiece(std::string_view csv, OnPiece onPiece) {
    std::size_t start = 0;
    while (true) {
        const auto comma = csv.find(',', start);
        // The last piece has no comma after it and is passed on here even when empty: for "a,"
        // start is 2, the text's size, and substr(2) is a valid empty view.
        if (comma == std::string_view::npos) {
            onPiece(csv.substr(start));
            return;
        }
        onPiece(csv.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

std::vector<std::string> StringUtility::SplitCsv(std::string_view csv, StringSplitOptions splitOptions) {
    std::vector<std::string> pieces;
    // ForEachPiece reports one empty piece for an empty text, so this case has to return first.
    if (csv.empty()) {
        return pieces;
    }
    const bool removeEmpty = (static_cast<std::int32_t>(splitOptions) &
                              static_cast<std::int32_t>(StringSplitOptions::RemoveEmptyEntries)) != 0;
    ForEachPiece(csv, [&](std::string_view piece) {
        if (!(removeEmpty && piece.empty())) {
            pieces.emplace_back(piece);
        }
    });
    return pieces;
}

std::vector<std::string> StringUtility::SplitCsv(const std::optional<std::string>& csv,
                                                 StringSplitOptions splitOptions) {
    return csv ? SplitCsv(std::string_view(*csv), splitOptions) : std::vector<std::string>{};
}

bool StringUtility::TryParseInt32(std::string_view text, std::int32_t& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);
    if (!text.empty() && text.front() == '+') {
        // std::from_chars takes a leading '-' but no '+', so the plus is removed here; the check
        // after it keeps "+-5" from being read as -5.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    std::int32_t parsed = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "2147483648" fails by the error code and "12x" by the end pointer; value keeps its old
    // content in both cases.
    if (error != std::errc{} || ptr != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

std::vector<std::int32_t> StringUtility::SplitCsvInt(std::string_view csv) {
    std::vector<std::int32_t> values;
    if (csv.empty()) {
        return values;
    }
    ForEachPiece(csv, [&](std::string_view piece) {
        std::int32_t value = 0;
        if (TryParseInt32(piece, value)) {
            values.push_back(value);
        }
    });
    return values;
}

std::vector<std::int32_t> StringUtility::SplitCsvInt(const std::optional<std::string>& csv) {
    return csv ? SplitCsvInt(std::string_view(*csv)) : std::vector<std::int32_t>{};
}

} // namespace Corvella
