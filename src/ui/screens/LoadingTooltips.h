#pragma once

// The loading tips file: one object with "Tips", an array of one record per language:
//   {"Tips": [{"LanguageCode": "en", "Txt": ["Tip one", ...], "BadTxt": [...]}, ...]}
// The tips are shown as they stand (they are texts, not localization keys); "BadTxt" (texts for a bad
// connection) is kept but not shown. Missing members read as empty.

#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Screens {

struct LoadingTooltip {
    std::string LanguageCode;
    std::vector<std::string> Txt;
    std::vector<std::string> BadTxt;
};

struct LoadingTooltips {
    std::vector<LoadingTooltip> Tips;
    // Built by Init, by language code (compared exactly).
    std::unordered_map<std::string, LoadingTooltip> TipsPerLang;

    // ArgumentException when a language code appears twice (the map is then left empty).
    void Init();
    // FormatException for text that is not JSON of the form above.
    static LoadingTooltips Parse(const std::string& json);
};

} // namespace Corvella::Screens
