// The fallback fonts' lists: any text is read or refused with the framework's format error, and the lists
// read are paired into the font service's map the way the start-up pairs them (a language given twice is the
// documented refusal of that step).

#include "FuzzSupport.h"

#include "app/infrastructure/FallbackFontSettings.h"
#include "app/infrastructure/FontManager.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    try {
        const Tillora::FallbackFontSettings settings = Tillora::FallbackFontSettings::Parse(text);
        Logging::NullLogger logger;
        const auto fonts = Tillora::FontManager::PairFallbackFonts(settings.LanguageCodes, settings.References, logger);
        Fuzz::Check(fonts.size() == std::min(settings.LanguageCodes.size(), settings.References.size()),
                    "a pair was lost");
    } catch (const Exception&) {
    }
    return 0;
}
