#pragma once

// A text inside another remote record, with the localization key that replaces it: {"s": text, "sl": key}.

#include "framework/json/JsonFields.h"

#include <optional>
#include <string>

namespace Corvella::Localization {

struct LocalizedTextDto {
    std::optional<std::string> s;
    std::optional<std::string> sl;

    std::string Text() const { return s.value_or(std::string()); }
    std::string LocalizationKey() const { return sl.value_or(std::string()); }
};
CORVELLA_JSON_FIELDS(LocalizedTextDto, s, sl)

} // namespace Corvella::Localization
