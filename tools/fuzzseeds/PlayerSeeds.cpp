// Seeds of the player layer's readers: SKU records and the shipped "costs" data set, farm records written by
// their converters, tokens signed the way the token tests sign them, packed JSON made by the packers, and segmented
// value lists.

#include "tools/fuzzseeds/Seeds.h"

#include "tests/player/tools/JwtSigning.h"

#include "framework/common/Base64.h"
#include "player/record/TaskStatus.h"
#include "player/skus/SkuBundleDto.h"
#include "player/tools/AppTools.h"
#include "player/tools/GzipCodec.h"
#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/Json.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Corvella::Tools::FuzzSeeds {

void SkuRecordsSeeds(SeedWriter& seeds) {
    // Has repeated numbers, a negative one, and 70000, which does not fit 16 bits.
    seeds.Add("bundle.json",
              Json::FieldBased::ToJson(Tillora::SkuBundleDto{std::vector<std::int64_t>{1, 5, 2, -1, 1, 3, 70000, 1}}));
    // A bundle with nothing set, written under the other JSON settings, so the two seeds also
    // differ in how the writer treats fields.
    seeds.Add("empty_bundle.json", Json::DefaultSettings::ToJson(Tillora::SkuBundleDto{}));
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration", "shipped_");
}

void PlayerRecordsSeeds(SeedWriter& seeds) {
    Tillora::TaskStatus status("Harbour", "fix_boat", 3, "Venice");
    status.isAvailable = true;
    status.isCompleted = true;
    Json::JsonValue statuses = Json::JsonValue::array();
    statuses.push_back(Tillora::TaskStatusConverter::Write(&status));
    // Written by hand beside the converter's own record: it has no member for the "Venice" given
    // above, and its two flags differ from each other.
    statuses.push_back(
        Json::JsonText::Parse(R"({"task":"plant","group":"Garden","batch":2,"isAvailable":true,"isCompleted":false})"));
    seeds.Add("task_statuses.json", Json::JsonText::Write(statuses));
    const TilloraShared::Objects::StateData state("fountain", 4);
    seeds.Add("state.json",
              Json::JsonText::Write(TilloraShared::Objects::StateData::StateDataJsonConverter::Write(&state)));
}

void JwtSeeds(SeedWriter& seeds) {
    // Shared by the tokens below except the one that brings its own header.
    const std::string header = R"({"alg":"HS256","typ":"JWT"})";
    // Signed with the fuzz target's secret: valid, expired and without expiry.
    seeds.Add("valid", Tillora::Testing::Sign(header, R"({"jti":"g1","iss":"gifts","iat":1600000000,"exp":1800000000})",
                                              "fuzz-secret"));
    // The payload has an exp that has passed, while the first token counts as valid only as long
    // as the checking clock is before 1800000000.
    seeds.Add("expired", Tillora::Testing::Sign(header, R"({"jti":"g2","exp":1600000000})", "fuzz-secret"));
    seeds.Add("no_expiry", Tillora::Testing::Sign(header, R"({"sub":"1234567890","name":"John Doe","iat":1516239022})",
                                                  "fuzz-secret"));
    // Well formed, but signed with a different key, so a check against the key of the other tokens
    // must refuse it.
    seeds.Add("other_key", Tillora::Testing::Sign(header, R"({"jti":"g3"})", "another-secret"));
    // Goes through the same signing call, yet its header names "none", so header and key disagree
    // on how to check it.
    seeds.Add("none_alg", Tillora::Testing::Sign(R"({"alg":"none"})", R"({"jti":"g4"})", "fuzz-secret"));
    // Not a token but bare claims in an array: one with an early time, one with a null issuer and
    // one with no claims.
    seeds.Add("array.json", R"([{"jti":"a","iat":1},{"iss":null},{}])");
}

void PackedJsonSeeds(SeedWriter& seeds) {
    const std::string json = R"({"coins":150,"name":"Zo\u00eb","levels":[1,2,3]})";
    seeds.Add("plain.json", json);
    seeds.Add("base64", Base64::Encode(json));
    // The seeds build up in layers, so a reader has to tell from the first bytes whether it holds
    // JSON, Base64 or gzip.
    seeds.Add("base64_gzip", Tillora::AppTools::ZipToStr(json));
    std::string gzip;
    Tillora::GzipCodec::Compress(json, gzip);
    seeds.Add("gzip", gzip);
    // Compress is handed a string that already holds the first member. The gzip format lets
    // members follow one another and joins their unpacked texts, here the object and then "[]",
    // which together are not one JSON value.
    std::string twoMembers = gzip;
    Tillora::GzipCodec::Compress("[]", twoMembers);
    seeds.Add("two_members", twoMembers);
}

void SegmentedValuesSeeds(SeedWriter& seeds) {
    // The first numbers, 3, 7 and 0, are deliberately not in rising order.
    seeds.Add("pairs", "{3,10}{7,20}{0,5}");
    // Covers spaces around and inside the braces, a signed number, the largest signed 32-bit
    // integer, a comma within a value, and a last group without its closing brace.
    seeds.Add("separated", "{ -7 ,a,b} , {2147483647,last}{+3,x");
    // After the first comma "{0,1,2}" still has "1,2" and "{3,}" has nothing; "{,4}" has nothing
    // before it, and "{}" has no comma.
    seeds.Add("values_with_commas", "{0,1,2}{3,}{,4}{}");
}

} // namespace Corvella::Tools::FuzzSeeds
