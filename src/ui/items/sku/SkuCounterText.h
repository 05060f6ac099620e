#pragma once

// The counter texts of SKU amounts, shared by every SKU item view: "x5", "1,500" (digit groups of the current
// culture), "30M" (timer minutes), "1h 30m" (a localized duration of timer minutes), the override format and
// the wheel-of-fortune "Spin". Pure functions; the culture and the localization may be null (English groups,
// English unit letters).

#include "backend/localization/ILocalizationProvider.h"
#include "framework/globalization/Culture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct SkuCounterText {
    // The wheel of fortune's counter.
    static constexpr std::string_view SpinText = "<cspace=0.01em>Spin";

    // The amount with its digit groups joined by `separator` ("1,500"; "-1,500").
    static std::string Grouped(std::int64_t amount, std::string_view separator);
    // The amount in the culture's number format without decimals ("n0"); "," groups without a culture.
    static std::string Grouped(std::int64_t amount, const Globalization::Culture* culture);
    // A simple view's count: grouped with `withComa`, else "x{0}".
    static std::string CountText(std::int64_t amount, bool withComa, const Globalization::Culture* culture);
    // A generic view's count: `prefix` then the amount, grouped with `withComa`.
    static std::string PrefixedCount(std::string_view prefix, std::int64_t amount, bool withComa,
                                     const Globalization::Culture* culture);
    // Timer minutes on a simple view: "30M", or the compact markup with `compact`.
    static std::string MinutesText(std::int64_t minutes, bool compact);
    // Timer minutes as a short localized duration ("1h 30m", "2d", "NA" for -1).
    static std::string TimerText(std::int64_t minutes, const Localization::ILocalizationProvider* localization);
    // The override text of a generic view: the timer text for a time booster, else "<size=-7>x<size=+0>{0}".
    static std::string OverrideText(std::int64_t value, bool isTimeBooster,
                                    const Localization::ILocalizationProvider* localization);
    // The shared localization, or null.
    static std::shared_ptr<const Localization::ILocalizationProvider> CurrentLocalization();
    // Its culture, or null.
    static Globalization::CulturePtr CurrentCulture();
};

} // namespace Corvella::Tillora
