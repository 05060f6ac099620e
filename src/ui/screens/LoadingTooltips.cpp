/*
 * Reads loading tips from JSON and indexes them by language code. Parse fills the list alone, so
 * Init must run on its result before TipsPerLang can be used.
 */
#include "ui/screens/LoadingTooltips.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonFields.h"

namespace Corvella::Screens {

CORVELLA_JSON_FIELDS(LoadingTooltip, LanguageCode, Txt, BadTxt)

namespace {
struct TipsFile {
    std::vector<LoadingTooltip> Tips;
};
CORVELLA_JSON_FIELDS(TipsFile, Tips)
} // namespace

void LoadingTooltips::Init() {
    // Filled locally and moved in at the end, so a repeated Init replaces the old index whole.
    std::unordered_map<std::string, LoadingTooltip> map;
    map.reserve(Tips.size());
    for (const LoadingTooltip& tip : Tips) {
        // emplace refuses a key it already has: a second "en" record ends here, and the index of
        // an earlier Init is dropped too.
        if (!map.emplace(tip.LanguageCode, tip).second) {
            TipsPerLang.clear();
            throw ArgumentException("An item with the same key has already been added. Key: " + tip.LanguageCode);
        }
    }
    TipsPerLang = std::move(map);
}

LoadingTooltips LoadingTooltips::Parse(const std::string& json) {
    LoadingTooltips tips;
    tips.Tips = Json::FieldBased::FromJson<TipsFile>(json).Tips;
    return tips;
}

} // namespace Corvella::Screens
