#pragma once

// Severity of a log entry. An entry of level L passes a minimum level M when L >= M; None is an ordinary
// level here and passes every minimum.

#include <cstdint>
#include <string_view>

namespace Corvella::Logging {

enum class LogLevel : std::int32_t {
    Trace = 0,
    Debug = 1,
    Information = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    None = 6,
};

// "[T]", "[D]", "[I]", "[W]", "[E]", "[C]" or "[N]"; empty for a value outside the enumeration.
std::string_view LogLevelTag(LogLevel level) noexcept;

// An event id: a number and an optional name. Stored with each entry; no formatter of ours writes it.
struct EventId {
    std::int32_t Id = 0;
    std::string_view Name;
};

} // namespace Corvella::Logging
