/*
 * Turns a comma-separated script into a queue of billing answers, and an answer back into its
 * word. Parse cuts and trims each entry, ParseOne reads its optional code and looks up its word,
 * and Refuse ends the whole parse by throwing, so a caller gets the complete list or none. One
 * word table serves both directions.
 */
#include "platform/billing/BillingAnswers.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <charconv>
#include <utility>

namespace Corvella::Billing {

namespace {

constexpr std::array<std::pair<std::string_view, BillingAnswerKind>, 7> AnswerWords = {{
    {"buy", BillingAnswerKind::Buy},
    {"cancel", BillingAnswerKind::Cancel},
    {"decline", BillingAnswerKind::Decline},
    {"defer", BillingAnswerKind::Defer},
    {"interrupt", BillingAnswerKind::Interrupt},
    {"unavailable", BillingAnswerKind::Unavailable},
    {"unknown", BillingAnswerKind::Unknown},
}};

// Strips spaces and tabs; a line break stays and makes the word unknown.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void Refuse(std::string_view word) {
    throw ArgumentException("\"" + std::string(word) +
                                "\" is not a billing answer (buy, cancel, decline, decline:N, defer, interrupt, "
                                "unavailable or unknown)",
                            "answers");
}

BillingAnswer ParseOne(std::string_view word) {
    std::string_view name = word;
    std::optional<std::int32_t> code;
    // For "decline : 5" the name is "decline" and the code 5, as both sides of the colon are
    // trimmed.
    if (const auto colon = word.find(':'); colon != std::string_view::npos) {
        name = Trimmed(word.substr(0, colon));
        const std::string_view number = Trimmed(word.substr(colon + 1));
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must use up all the text after the colon: "decline:", "decline:5x",
        // "decline:-1" and a value too large for 32 bits are refused.
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || value < 0) {
            Refuse(word);
        }
        code = value;
    }
    for (const auto& [text, kind] : AnswerWords) {
        if (AsciiText::EqualsIgnoreCase(name, text)) {
            // A code belongs to a decline alone, so "buy:3" is refused although "buy" is known.
            if (code && kind != BillingAnswerKind::Decline) {
                Refuse(word);
            }
            return BillingAnswer{.Kind = kind, .NativeCode = code};
        }
    }
    Refuse(word);
}

} // namespace

std::deque<BillingAnswer> BillingAnswers::Parse(std::string_view text) {
    std::deque<BillingAnswer> answers;
    // Blank text as a whole means no answers, but a blank entry within a list, as in "buy,,cancel"
    // or "buy,", is refused below.
    if (Trimmed(text).empty()) {
        return answers;
    }
    while (true) {
        const auto comma = text.find(',');
        // Without a comma the position is npos, and substr then takes the rest of the text.
        const std::string_view word = Trimmed(text.substr(0, comma));
        if (word.empty()) {
            Refuse(word);
        }
        answers.push_back(ParseOne(word));
        if (comma == std::string_view::npos) {
            return answers;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string BillingAnswers::ToString(const BillingAnswer& answer) {
    for (const auto& [text, kind] : AnswerWords) {
        if (kind == answer.Kind) {
            return answer.NativeCode ? std::string(text) + ":" + std::to_string(*answer.NativeCode) : std::string(text);
        }
    }
    // A kind outside the table is written as its number.
    return std::to_string(static_cast<std::int32_t>(answer.Kind));
}

} // namespace Corvella::Billing
