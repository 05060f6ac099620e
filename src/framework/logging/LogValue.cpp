/*
 * Converts log values between their borrowed and owning forms and renders either as text. Both
 * AppendFormatted overloads meet in the one for LogArg, so a stored value and a live argument of
 * the same kind read alike. The format reaches only integers and doubles; the other kinds have one
 * fixed rendering.
 */
#include "framework/logging/LogValue.h"

#include "framework/logging/InvariantFormat.h"

namespace Corvella::Logging {

namespace Detail {
// The object must be the address of a std::exception_ptr, as MakeLogArg passes it.
void AppendException(const void* object, std::string& out) {
    out += ExceptionToString(*static_cast<const std::exception_ptr*>(object));
}
} // namespace Detail

LogValue ToLogValue(const LogArg& arg) {
    return std::visit(
        [](const auto& v) -> LogValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string_view>) {
                // Copied, because the viewed text need not outlive the log call.
                return std::string(v);
            } else if constexpr (std::is_same_v<V, CustomArg>) {
                std::string text;
                // Rendered now, while the object is still alive; from here on the value is
                // ordinary text.
                v.Append(v.Object, text);
                return text;
            } else {
                return v;
            }
        },
        arg);
}

LogArg ToLogArg(const LogValue& value) noexcept {
    return std::visit(
        [](const auto& v) -> LogArg {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                // The view borrows from the given value, which must therefore outlive the result
                // and stay unchanged.
                return std::string_view(v);
            } else {
                return v;
            }
        },
        value);
}

void AppendFormatted(std::string& out, const LogArg& arg, std::string_view format) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                out += "(null)";
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                InvariantFormat::AppendInt64(out, v, format);
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                InvariantFormat::AppendUInt64(out, v, format);
            } else if constexpr (std::is_same_v<V, double>) {
                InvariantFormat::AppendDouble(out, v, format);
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                out += v;
            } else if constexpr (std::is_same_v<V, std::chrono::nanoseconds>) {
                InvariantFormat::AppendTimeSpan(out, v.count());
            } else {
                v.Append(v.Object, out);
            }
        },
        arg);
}

void AppendFormatted(std::string& out, const LogValue& value, std::string_view format) {
    // The borrowed form lives only for this call, during which the value stays alive, so no text
    // is copied on the way.
    AppendFormatted(out, ToLogArg(value), format);
}

std::string ToText(const LogValue& value) {
    std::string text;
    AppendFormatted(text, value);
    return text;
}

} // namespace Corvella::Logging
