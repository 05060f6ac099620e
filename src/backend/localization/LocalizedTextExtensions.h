#pragma once

#include "backend/localization/LocalizedText.h"

#include <string>

namespace Corvella::Localization {

struct LocalizedTextExtensions {
    // Binds the component to the key (and default text) and shows the shared provider's text of it.
    static void SetLocalizedText(LocalizedText& localizedText, std::string key, std::string defaultValue);
};

} // namespace Corvella::Localization
