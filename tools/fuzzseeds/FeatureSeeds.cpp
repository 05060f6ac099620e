// Seeds of the live-operations readers: a "segments" data set and a segment service answer written by their
// JSON writers, with an expression for every property kind of the game, and the shipped configuration's
// "segments" data set; the values of the shipped remote configuration ("gc"), one seed each.

#include "tools/fuzzseeds/Seeds.h"

#include "features/segments/BiSegmentInfoDto.h"
#include "features/segments/SegmentConfig.h"

#include "framework/json/Json.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tools::FuzzSeeds {

namespace {

// Name and p follow from the id: id 8 gives "Seg8" and p 1, the same p as id 1, and id 7 gives p
// 0, so the definitions below include equal and zero values of p.
Segments::SegmentDto Definition(std::int32_t id, std::string expression, std::int32_t vmin = 0, std::int32_t vmax = 0) {
    Segments::SegmentDto dto;
    dto.id = id;
    dto.n = "Seg" + std::to_string(id);
    dto.p = id % 7;
    dto.vmin = vmin;
    dto.vmax = vmax;
    dto.e = std::move(expression);
    return dto;
}

std::string ShippedConfiguration(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void SegmentsSeeds(SeedWriter& seeds) {
    Segments::SegmentConfig config;
    // The list is optional and starts out unset; it has to be made before anything can be pushed
    // through it.
    config.segments.emplace();
    // The texts differ in operator and in the shape of the operands: whole and decimal ranges,
    // lists split by commas or slashes, and flags. The last one has a range that is not a number
    // and a property that no other text uses.
    const char* const expressions[] = {
        "true",
        "pe$and|Payer:True|DiffGroup:AB",
        "pe$or|DaysActive:1-5|LevelRange:10-40|SessionCount:3-100",
        "pe$and|Ltv:0.5-99.9|MedianPurchase:1.99-4.99|NumberOfDeposits:1-3",
        "pe$xor|InstallTime:1700000000-1800000000|TimeSinceInstall:60-100000",
        "pe$nand|CountryCode:US,GB/FR|LanguageList:/he,ar",
        "pe$nor|UserList:user-1,user-2|PlatformList:Android",
        "pe$xnor|SystemVersionRange:10-14|DeviceList:Tablet X7 Pro/Phone",
        "pe$and|isJoinedToMailingList:True|TimeSinceLogin:0-120|TimeSincePurchase:1-9999",
        "pe$or|install_campaigns:spring,summer",
        "pe$and|LevelRange:abc|Unknown:1",
    };
    std::int32_t id = 1;
    for (const char* expression : expressions) {
        config.segments->push_back(Definition(id++, expression));
    }
    config.segments->push_back(Definition(0, "true"));
    // Id 3 for the second time, now with vmin and vmax set; the first came from the third
    // expression above.
    config.segments->push_back(Definition(3, "pe$and|LevelRange:1-2", 14000, 14999));
    // An empty optional in the list, for the reader's handling of a missing element.
    config.segments->push_back(std::nullopt);

    Segments::BiSegmentInfoDto answer;
    answer.segments.emplace();
    // 2 is also the id of a definition above, while the 500 in the next entry belongs to none.
    answer.segments->push_back(Segments::PredefinedSegmentDto{2, 5, 1800000000});
    answer.segments->push_back(Segments::PredefinedSegmentDto{500, 1, 0});
    answer.segments->push_back(std::nullopt);
    answer.properties.emplace();
    Segments::BiPropertyDto campaign;
    campaign.n = "install_campaign";
    // One of the two values listed by the install_campaigns expression above.
    campaign.v = "spring";
    campaign.ex = 1800000000;
    answer.properties->push_back(campaign);
    answer.properties->push_back(std::nullopt);
    answer.aq_source = "organic";

    const std::string configText = Json::FieldBased::ToJson(config);
    const std::string answerText = Json::FieldBased::ToJson(answer);
    // The zero byte parts the two texts. It is made as a string of length one because a "\0"
    // literal would be taken as an empty C string and add nothing. JSON escapes control
    // characters, so neither text can hold such a byte itself.
    seeds.Add("config_and_answer", configText + std::string(1, '\0') + answerText);
    seeds.Add("config_only", configText);
    // Starting with the separator leaves the first part empty; the seed before it has no separator
    // at all.
    seeds.Add("answer_only", std::string(1, '\0') + answerText);
    seeds.Add("shipped_segments", ShippedConfiguration("segments.json") + std::string(1, '\0') + answerText);
}

void RemoteConfigSeeds(SeedWriter& seeds) {
    // "values" holds key, value, key, value, ...
    const Json::JsonValue gc = Json::JsonText::Parse(ShippedConfiguration("gc.json"));
    // A set drops repeated values and sorts the rest, so equal texts give one seed and the order
    // does not depend on the file.
    std::set<std::string> values;
    const auto& pairs = gc.at("values");
    // Starts at the first value and steps over the keys: of "k1", "v1", "k2", "v2" it takes items
    // 1 and 3.
    for (std::size_t i = 1; i < pairs.size(); i += 2) {
        values.insert(pairs.at(i).get<std::string>());
    }
    std::size_t n = 0;
    for (const auto& value : values) {
        // The number is the place in the sorted set, so a value added to gc.json can move the
        // names of the seeds after it.
        seeds.Add("gc_value_" + std::to_string(n++), value);
    }
}

} // namespace Corvella::Tools::FuzzSeeds
