#pragma once

// A source of localized texts in one culture.

#include "framework/globalization/Culture.h"

#include <string>
#include <string_view>

namespace Corvella::Localization {

class ILocalizationProvider {
public:
    virtual ~ILocalizationProvider() = default;
    // The culture of the provider's texts.
    virtual const Globalization::CulturePtr& Culture() const = 0;
    // The text of the key; false (value untouched) when the provider has none.
    virtual bool TryGetString(std::string_view key, std::string& value) const = 0;
};

} // namespace Corvella::Localization
