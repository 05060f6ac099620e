// A format's configured list of ad unit ids read into unit definitions: refused only with the invalid-id error;
// otherwise one unit per field, each id trimmed and not empty, tagged by its segment, and the ids joined again
// with commas read back as the same units. Stored in the configuration under a format's key, the list reads the
// same (a blank one gives the default list), and refuses what the list refuses.

#include "FuzzSupport.h"

#include "ads/core/AdUnitDefinition.h"
#include "ads/core/AdUnitOptions.h"
#include "ads/runtime/AdUtility.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace Corvella;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0;
    }
    const std::string_view text = Fuzz::AsText(data, size);
    constexpr std::string_view DefaultCsv = "0123456789abcdef";
    DictionaryKeyValueStorage configuration;
    configuration.SetValue(Ads::AdUtility::GetStorageKey("AppLovin", "Interstitial", "AdUnits", "Android"),
                           std::string(text));
    const bool blank = AsciiText::Trim(text).empty();
    std::vector<Ads::AdUnitDefinition> units;
    try {
        units = Ads::AdUnitDefinition::FromCsv(text);
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
        Fuzz::Check(std::string_view(error.Message()).starts_with("Invalid ad unit id: "), "another refusal");
        if (blank) {
            Fuzz::Check(Ads::AdUtility::DeserializeAdUnits(&configuration, "AppLovin", "Interstitial", "Android",
                                                           DefaultCsv) == Ads::AdUnitDefinition::FromCsv(DefaultCsv),
                        "a blank stored list is not the default one");
            return 0;
        }
        bool refused = false;
        try {
            Ads::AdUtility::DeserializeAdUnits(&configuration, "AppLovin", "Interstitial", "Android", DefaultCsv);
        } catch (const InvalidDataException&) {
            refused = true;
        }
        Fuzz::Check(refused, "the stored list is not refused as the list is");
        return 0;
    }
    const auto stored =
        Ads::AdUtility::DeserializeAdUnits(&configuration, "AppLovin", "Interstitial", "Android", DefaultCsv);
    Fuzz::Check(stored == (blank ? Ads::AdUnitDefinition::FromCsv(DefaultCsv) : units),
                "the stored list reads differently");
    const auto fields = text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    Fuzz::Check(units.size() == fields, "not one unit per field");
    std::string joined;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string& id = units[i].AdUnitId();
        Fuzz::Check(!id.empty() && !IsBlank(id.front()) && !IsBlank(id.back()), "an id left blank or untrimmed");
        Fuzz::Check(id.find(',') == std::string::npos, "an id holds a comma");
        Fuzz::Check(units[i].Tag() == Ads::AdUnitDefinition::GetSegmentTag(static_cast<std::int32_t>(i)),
                    "a tag of another segment");
        joined += (i == 0 ? "" : ",") + id;
        ids.push_back(id);
    }
    Fuzz::Check(Ads::AdUnitDefinition::FromCsv(joined) == units, "the joined ids read back differently");
    Ads::AdUnitOptions options;
    options.SetAdUnitIds(ids);
    Fuzz::Check(options.AdUnits() == units, "the options tag the ids differently");
    return 0;
}
