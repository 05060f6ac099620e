#pragma once

// Message templates with named placeholders: "{MethodName} completed in {Timer:N}s". Each placeholder is
// replaced, in order, by the next argument (names are for readers and property maps, not for lookup), so
// "{0}" and "{Name}" behave alike. A placeholder is "{" name [ "," alignment ] [ ":" format ] "}"; the
// alignment pads to that width (right-aligned when positive, left-aligned when negative); "{{" and "}}"
// are literal braces. A placeholder without an argument stays in the text as written; an unclosed "{" and
// a lone "}" are literal text. Rendering parses as it goes and allocates nothing beyond the output.

#include "framework/logging/LogValue.h"

#include <span>
#include <string>
#include <string_view>

namespace Corvella::Logging::MessageTemplate {

void Render(std::string& out, std::string_view messageTemplate, std::span<const LogArg> args);

// Calls visit(index, name) for each placeholder in order.
template <typename Visit> void ForEachPlaceholder(std::string_view messageTemplate, Visit&& visit);

// One parsed placeholder, or none at `position`.
struct Placeholder {
    std::string_view Name;
    std::string_view Format;
    int Alignment = 0;
    std::size_t End = 0; // one past the closing brace
};
// Parses the placeholder opening at messageTemplate[open] == '{'; false when it is not one.
bool TryParsePlaceholder(std::string_view messageTemplate, std::size_t open, Placeholder& placeholder);

template <typename Visit> void ForEachPlaceholder(std::string_view messageTemplate, Visit&& visit) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < messageTemplate.size(); ++i) {
        const char c = messageTemplate[i];
        if ((c == '{' || c == '}') && i + 1 < messageTemplate.size() && messageTemplate[i + 1] == c) {
            ++i;
            continue;
        }
        Placeholder placeholder;
        if (c == '{' && TryParsePlaceholder(messageTemplate, i, placeholder)) {
            visit(index++, placeholder.Name);
            i = placeholder.End - 1;
        }
    }
}

} // namespace Corvella::Logging::MessageTemplate
