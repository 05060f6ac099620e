#pragma once

// What the screens need of the localization feature: the ISO code of the operating system's language.

#include <string>

namespace Corvella::Screens {

class ILocalizationFeature {
public:
    virtual ~ILocalizationFeature() = default;
    virtual std::string GetSystemLanguage() const = 0;
};

} // namespace Corvella::Screens
