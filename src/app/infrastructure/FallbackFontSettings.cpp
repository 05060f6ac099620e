/*
 * Turns the fallback fonts' settings text into two string lists and hands the fonts' catalogue to
 * the addressable system. Load gives Parse to LoadSettingsFile as its reader; Parse takes each
 * list out of the root object with ReadTexts, which throws on the first value of the wrong shape.
 * AddCatalog is independent of those lists and can be called without a Load.
 */
#include "app/infrastructure/FallbackFontSettings.h"

#include "app/infrastructure/SettingsFile.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/FontAsset.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/ILogger.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora {
namespace {

std::vector<std::string> ReadTexts(const nlohmann::json& root, const char* name) {
    std::vector<std::string> texts;
    const auto found = root.find(name);
    // A null member counts as missing: both {} and {"languageCodes": null} give an empty list,
    // while {"languageCodes": "he"} is refused below.
    if (found == root.end() || found->is_null()) {
        return texts;
    }
    if (!found->is_array()) {
        throw FormatException(std::string("The fallback fonts' \"") + name + "\" is not a list.");
    }
    for (const auto& item : *found) {
        if (!item.is_string()) {
            throw FormatException(std::string("The fallback fonts' \"") + name + "\" holds something not a text.");
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

} // namespace

FallbackFontSettings FallbackFontSettings::Parse(std::string_view json) {
    // The last argument turns the parser's exceptions off, so broken syntax comes back as a
    // discarded value and ends in the same FormatException as a root that is no object.
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw FormatException("The fallback fonts are not a JSON object.");
    }
    FallbackFontSettings settings;
    settings.LanguageCodes = ReadTexts(root, "languageCodes");
    settings.References = ReadTexts(root, "fontReferences");
    return settings;
}

FallbackFontSettings FallbackFontSettings::Load(const std::filesystem::path& file, Logging::ILogger& logger) {
    return LoadSettingsFile<FallbackFontSettings>(file, logger, "Fallback fonts {File} not found; no fallback fonts",
                                                  "Fallback fonts {File} refused: {Error}; no fallback fonts",
                                                  [](const std::string& text) { return Parse(text); });
}

void FallbackFontSettings::AddCatalog(Engine::AddressableAssets& assets, const std::filesystem::path& resources,
                                      Logging::ILogger& logger) {
    Engine::FontAsset::RegisterLoader(assets);
    try {
        // Only the framework's Exception is caught; any other type passes on to the caller.
        assets.LoadCatalog(resources / CatalogFileName);
    } catch (const Exception& error) {
        logger.LogError("The fonts' catalogue could not be read: {Error}", error.Message());
    }
}

} // namespace Corvella::Tillora
