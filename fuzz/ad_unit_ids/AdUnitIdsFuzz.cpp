// A format's configured list of ad unit ids read into unit definitions: refused only with the invalid-id error;
// otherwise one unit per field, each id trimmed and not empty, tagged by its segment, and the ids joined again
// with commas read back as the same units.

#include "FuzzSupport.h"

#include "ads/core/AdUnitDefinition.h"
#include "ads/core/AdUnitOptions.h"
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
    std::vector<Ads::AdUnitDefinition> units;
    try {
        units = Ads::AdUnitDefinition::FromCsv(text);
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
        Fuzz::Check(std::string_view(error.Message()).starts_with("Invalid ad unit id: "), "another refusal");
        return 0;
    }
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
