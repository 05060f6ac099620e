/*
 * Turns SKU amounts into counter strings: plain digits with an x or a prefix, digits grouped by
 * culture, or timer text. The culture path goes from the amount through a process-wide cache of
 * separators, filled from ICU on the first request for a culture name, to the digit loop in
 * Grouped. Callers can fetch the current culture or localization here and pass it back in, so the
 * formatting functions themselves read no current settings.
 */
#include "ui/items/sku/SkuCounterText.h"

#include "backend/localization/LocalizationProvider.h"
#include "player/skus/SkuItem.h"
#include "player/tools/AppTools.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <array>
#include <charconv>
#include <map>
#include <mutex>

namespace Corvella::Tillora {

namespace {

// The locale's digit-group separator as UTF-8 ("," for English, "." for German, a narrow no-break space for
// French); "," when the locale data has none.
std::string LoadGroupSeparator(const std::string& cultureName) {
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, cultureName.c_str(), nullptr, &status);
    if (U_FAILURE(status) || format == nullptr) {
        return ",";
    }
    UChar symbol[16] = {};
    const int32_t length = unum_getSymbol(format, UNUM_GROUPING_SEPARATOR_SYMBOL, symbol, 16, &status);
    // Closed before the check so that the failure return does not leak the formatter.
    unum_close(format);
    // ICU reports the full length even when the symbol does not fit the buffer, so a length above
    // 15 falls back to the comma.
    if (U_FAILURE(status) || length <= 0 || length > 15) {
        return ",";
    }
    char utf8[64] = {};
    int32_t utf8Length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8, sizeof(utf8), &utf8Length, symbol, length, &status);
    if (U_FAILURE(status) || utf8Length <= 0 || utf8Length >= static_cast<int32_t>(sizeof(utf8))) {
        return ",";
    }
    return std::string(utf8, static_cast<std::size_t>(utf8Length));
}

// The separators by culture name, looked up once each (cultures are few and shared for the process).
const std::string& GroupSeparatorOf(const Globalization::Culture& culture) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> separators;
    // The lock also covers the load, so two threads cannot load the same name twice. The returned
    // reference outlives the lock because map nodes stay in place on insertion and nothing here
    // erases them.
    std::lock_guard lock(mutex);
    const std::string& name = culture.Name();
    if (auto found = separators.find(name); found != separators.end()) {
        return found->second;
    }
    return separators.emplace(name, culture.IsInvariant() ? std::string(",") : LoadGroupSeparator(name)).first->second;
}

} // namespace

std::string SkuCounterText::Grouped(std::int64_t amount, std::string_view separator) {
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), amount);
    (void)error; // 24 characters hold every 64-bit value
    std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    std::string out;
    // The sign is set aside first, else -150 would count four characters and come out as "-,150".
    // The digits are never negated, so the lowest 64-bit value works too.
    if (!text.empty() && text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    out.reserve(out.size() + text.size() + (text.size() / 3) * separator.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For 1500 the rest is 3 long at i = 1, giving "1,500"; i > 0 keeps 150000 from starting
        // with a separator.
        if (i > 0 && (text.size() - i) % 3 == 0) {
            out.append(separator);
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string SkuCounterText::Grouped(std::int64_t amount, const Globalization::Culture* culture) {
    return Grouped(amount, culture ? std::string_view(GroupSeparatorOf(*culture)) : std::string_view(","));
}

std::string SkuCounterText::CountText(std::int64_t amount, bool withComa, const Globalization::Culture* culture) {
    // Grouping drops the x: 1500 gives "1,500" or "x1500".
    return withComa ? Grouped(amount, culture) : "x" + std::to_string(amount);
}

std::string SkuCounterText::PrefixedCount(std::string_view prefix, std::int64_t amount, bool withComa,
                                          const Globalization::Culture* culture) {
    std::string text(prefix);
    text += withComa ? Grouped(amount, culture) : std::to_string(amount);
    return text;
}

std::string SkuCounterText::MinutesText(std::int64_t minutes, bool compact) {
    // Minutes are not turned into hours: 90 stays 90 in both forms, unlike in TimerText.
    if (compact) {
        return "<cspace=-0.02em>" + std::to_string(minutes) + "</cspace> <size=40><cspace=-0.1em>M</cspace>";
    }
    return std::to_string(minutes) + "M";
}

std::string SkuCounterText::TimerText(std::int64_t minutes, const Localization::ILocalizationProvider* localization) {
    return AppTools::GetLocalizedTimerString(SkuItem::GetTimer(minutes), localization);
}

std::string SkuCounterText::OverrideText(std::int64_t value, bool isTimeBooster,
                                         const Localization::ILocalizationProvider* localization) {
    if (isTimeBooster) {
        return TimerText(value, localization);
    }
    return "<size=-7>x<size=+0>" + std::to_string(value);
}

std::shared_ptr<const Localization::ILocalizationProvider> SkuCounterText::CurrentLocalization() {
    return Localization::LocalizationProvider::Shared();
}

Globalization::CulturePtr SkuCounterText::CurrentCulture() {
    const auto localization = Localization::LocalizationProvider::Shared();
    return localization ? localization->Culture() : nullptr;
}

} // namespace Corvella::Tillora
