#pragma once

// The two-letter code of the engine's system language.

#include "platform/engine/SystemLanguage.h"

#include <string>

namespace Corvella {

struct LanguageUtility {
    // "en" for numbers beyond the table (Hindi, Unknown and anything else, negative numbers included);
    // Indonesian is "in", and the three Chinese entries are all "zh".
    static std::string GetIsoCode(Engine::SystemLanguage language);
};

} // namespace Corvella
