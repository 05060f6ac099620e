#pragma once

// Numbers as text in the invariant culture, with the standard numeric formats of the C# family: a letter
// and an optional precision. Supported: N (grouped, default 2 decimals), F (fixed, default 2), D (integers,
// minimum digits), X/x (hexadecimal, integers), E/e (scientific, default 6), P (percent, default 2) and
// G/R or no format (shortest round-trip text). Rounding is half away from zero. An unknown format falls
// back to the default text.

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Logging::InvariantFormat {

void AppendDouble(std::string& out, double value, std::string_view format);
void AppendInt64(std::string& out, std::int64_t value, std::string_view format);
void AppendUInt64(std::string& out, std::uint64_t value, std::string_view format);
// A time span as "[-][d.]hh:mm:ss[.fffffff]".
void AppendTimeSpan(std::string& out, std::int64_t nanoseconds);
// Appends the "HH:mm:ss.ffff" time of day of a UTC time given in 100-nanosecond ticks since the Unix epoch.
void AppendTimeOfDay(std::string& out, std::int64_t ticksSinceEpoch);

} // namespace Corvella::Logging::InvariantFormat
