#pragma once

// The fallback fonts of the languages the game's fonts lack, as the root's settings give them to the font
// service: two lists paired by index, the language codes and the addressable references of their fonts. The
// built-in lists are resources/Configs/fallback_fonts.json:
//   {"languageCodes": ["he"], "fontReferences": ["fonts/he"]}
// and the fonts' catalogue entries (type "font") are in resources/Configs/fonts.catalog.json. Either member may
// be missing (an empty list); a member that is not a list of texts, or text that is not a JSON object, is
// refused. The lists are not checked against each other here: the composition pairs them (and logs lists of
// different lengths).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Logging {
class ILogger;
}
namespace Corvella::Engine {
class AddressableAssets;
}

namespace Corvella::Tillora {

struct FallbackFontSettings {
    static constexpr const char* FileName = "Configs/fallback_fonts.json";
    static constexpr const char* CatalogFileName = "Configs/fonts.catalog.json";

    std::vector<std::string> LanguageCodes;
    std::vector<std::string> References;

    // FormatException for a refused text.
    static FallbackFontSettings Parse(std::string_view json);
    // The file's lists; a missing or refused file is logged and gives empty lists (no fallback fonts).
    static FallbackFontSettings Load(const std::filesystem::path& file, Logging::ILogger& logger);
    // Teaches the addressable system the "font" entries and adds the fonts' catalogue of the resources
    // folder; a catalogue that cannot be read is logged and adds nothing.
    static void AddCatalog(Engine::AddressableAssets& assets, const std::filesystem::path& resources,
                           Logging::ILogger& logger);
};

} // namespace Corvella::Tillora
