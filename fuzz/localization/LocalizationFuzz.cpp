// Language tables as the localization manager receives them ({"l": code, "lt": [key, text, ...]}, the data
// provider's JSON flavour): made into the texts of their own language and of English (refused unless the
// table says "en"), written and read back with the same texts; every entry looked up with fallbacks. The same
// entries, taken three at a time as code, name and icon, make a language collection, whose codes are found
// again ignoring case however they are spelt.

#include "FuzzSupport.h"

#include "backend/localization/LanguageAssetCollection.h"
#include "backend/localization/LocalizationDto.h"
#include "backend/localization/LocalizationExtensions.h"
#include "backend/settings/KeyComparer.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/json/Json.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Localization;

namespace {

// Works on a copy, byte by byte: "pt-BR" becomes "PT-BR" or "pt-br".
std::string AsciiCase(const std::string& text, bool upper) {
    std::string changed = text;
    for (char& c : changed) {
        // std::toupper and std::tolower are undefined for negative values, which a plain char
        // above 127 may be, hence the unsigned byte.
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
    }
    return changed;
}

// Looks up every entry of the table in both providers, the texts as well as the keys, so keys that
// are missing must be missing from both.
void CheckSameTexts(const ILocalizationProvider& a, const ILocalizationProvider& b,
                    const std::vector<std::optional<std::string>>& table) {
    for (const auto& entry : table) {
        // A null entry has no string to look up.
        if (!entry) {
            continue;
        }
        std::string first;
        std::string second;
        const bool inFirst = a.TryGetString(*entry, first);
        const bool inSecond = b.TryGetString(*entry, second);
        Fuzz::Check(inFirst == inSecond && first == second, "a language table reads back with other texts");
        static_cast<void>(LocalizationExtensions::GetString(&a, *entry, "fallback"));
    }
}

// Builds the table twice, for its own language and for English, and compares the texts of each
// build that succeeds with another copy.
void CheckTable(const LocalizationDto& dto) {
    std::shared_ptr<DictionaryLocalizationProvider> own;
    try {
        own = dto.ToDictionary(nullptr);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    if (own) {
        // The second table comes from the written JSON, not from the input, so a value lost in
        // writing shows up as a differing text.
        const auto again = Json::FieldBased::FromJson<LocalizationDto>(Json::FieldBased::ToJson(dto));
        CheckSameTexts(*own, *again.ToDictionary(nullptr), dto.LocalizationTable());
    }

    const auto english = Globalization::Culture::Get("en");
    try {
        const auto texts = dto.ToDictionary(english);
        Fuzz::Check(texts != nullptr, "a table made no texts");
        // The code is lowered first, so "EN" and "En" count as English; a table without a code
        // must have been refused before this point.
        Fuzz::Check(dto.l && AsciiCase(*dto.l, false) == "en", "a table of another language was taken as English");
        // Has to hold before the next line dereferences own, which is null when the first build
        // was refused.
        Fuzz::Check(own != nullptr, "a table taken as English was refused as its own language");
        CheckSameTexts(*own, *texts, dto.LocalizationTable());
    } catch (const InvalidOperationException& error) {
        // Only these two kinds count as a refusal of the English build; an exception of another
        // kind escapes and ends the run as a failure.
        Fuzz::Refused(error);
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
    }
}

void CheckLanguages(const std::vector<std::optional<std::string>>& table) {
    std::vector<std::shared_ptr<const LanguageAsset>> assets;
    // Only whole groups of three are taken: seven entries give two languages and the seventh is
    // left out. Adding to i, rather than subtracting from the unsigned size, keeps an empty table
    // from wrapping round.
    for (std::size_t i = 0; i + 2 < table.size(); i += 3) {
        assets.push_back(std::make_shared<const LanguageAsset>(table[i].value_or(""), table[i + 1].value_or(""),
                                                               table[i + 2].value_or("")));
    }
    const auto collection = Engine::ScriptableObject::CreateInstance<LanguageAssetCollection>("flag_default", assets);
    // Holds even if a listed language has an empty code, which is why the loop below skips those.
    Fuzz::Check(collection->GetSprite("") == "flag_default", "no language has an icon other than the default");
    for (const auto& asset : assets) {
        const std::string& code = asset->LanguageCode();
        if (code.empty()) {
            continue;
        }
        for (const std::string& spelling : {code, AsciiCase(code, true), AsciiCase(code, false)}) {
            std::shared_ptr<const LanguageAsset> found;
            // The codes are compared, not the assets: with both "en" and "EN" listed, either may
            // be the one found.
            Fuzz::Check(collection->TryGetValue(spelling, found) && found != nullptr &&
                            KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, found->LanguageCode(), code),
                        "a listed language is not found by its code ignoring case");
            static_cast<void>(collection->GetSprite(spelling));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LocalizationDto dto;
    try {
        dto = Json::FieldBased::FromJson<LocalizationDto>(Fuzz::AsText(data, size));
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
        return 0;
    }
    CheckTable(dto);
    // Runs even when the table was refused as a language, since its entries are read here as plain
    // triples.
    CheckLanguages(dto.LocalizationTable());
    return 0;
}
