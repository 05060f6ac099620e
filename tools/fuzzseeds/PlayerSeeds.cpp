// Seeds of the player layer's readers: SKU records and the shipped "costs" data set, farm records written by
// their converters, signed tokens, packed JSON made by the packers, and segmented value lists.

#include "tools/fuzzseeds/Seeds.h"

#include "player/record/TaskStatus.h"
#include "player/skus/SkuBundleDto.h"
#include "player/tools/AppTools.h"
#include "player/tools/Base64.h"
#include "player/tools/GzipCodec.h"
#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/Json.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Corvella::Tools::FuzzSeeds {

namespace {

std::string Base64Url(std::string_view bytes) {
    std::string text = Tillora::Base64::Encode(bytes);
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '+' ? '-' : (c == '/' ? '_' : c);
    }
    return text;
}

// "<header>.<payload>.<signature>", signed with HMAC-SHA-256 keyed with the secret.
std::string SignedToken(std::string_view header, std::string_view payload, std::string_view secret) {
    const std::string signedPart = Base64Url(header) + "." + Base64Url(payload);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &length);
    return signedPart + "." + Base64Url(std::string_view(reinterpret_cast<const char*>(mac), length));
}

} // namespace

void SkuRecordsSeeds(SeedWriter& seeds) {
    seeds.Add("bundle.json", Json::FieldBased::ToJson(Tillora::SkuBundleDto{std::vector<std::int64_t>{1, 5, 2, -1, 1, 3, 70000, 1}}));
    seeds.Add("empty_bundle.json", Json::DefaultSettings::ToJson(Tillora::SkuBundleDto{}));
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration", "shipped_");
}

void PlayerRecordsSeeds(SeedWriter& seeds) {
    Tillora::TaskStatus status("Harbour", "fix_boat", 3, "Venice");
    status.isAvailable = true;
    status.isCompleted = true;
    Json::JsonValue statuses = Json::JsonValue::array();
    statuses.push_back(Tillora::TaskStatusConverter::Write(&status));
    statuses.push_back(Json::JsonText::Parse(
        R"({"task":"plant","group":"Garden","batch":2,"isAvailable":true,"isCompleted":false})"));
    seeds.Add("task_statuses.json", Json::JsonText::Write(statuses));
    const TilloraShared::Objects::StateData state("fountain", 4);
    seeds.Add("state.json", Json::JsonText::Write(TilloraShared::Objects::StateData::StateDataJsonConverter::Write(&state)));
}

void JwtSeeds(SeedWriter& seeds) {
    const std::string header = R"({"alg":"HS256","typ":"JWT"})";
    // Signed with the fuzz target's secret: valid, expired and without expiry.
    seeds.Add("valid", SignedToken(header, R"({"jti":"g1","iss":"gifts","iat":1600000000,"exp":1800000000})", "fuzz-secret"));
    seeds.Add("expired", SignedToken(header, R"({"jti":"g2","exp":1600000000})", "fuzz-secret"));
    seeds.Add("no_expiry", SignedToken(header, R"({"sub":"1234567890","name":"John Doe","iat":1516239022})", "fuzz-secret"));
    seeds.Add("other_key", SignedToken(header, R"({"jti":"g3"})", "another-secret"));
    seeds.Add("none_alg", SignedToken(R"({"alg":"none"})", R"({"jti":"g4"})", "fuzz-secret"));
    seeds.Add("array.json", R"([{"jti":"a","iat":1},{"iss":null},{}])");
}

void PackedJsonSeeds(SeedWriter& seeds) {
    const std::string json = R"({"coins":150,"name":"Zo\u00eb","levels":[1,2,3]})";
    seeds.Add("plain.json", json);
    seeds.Add("base64", Tillora::Base64::Encode(json));
    seeds.Add("base64_gzip", Tillora::AppTools::ZipToStr(json));
    std::string gzip;
    Tillora::GzipCodec::Compress(json, gzip);
    seeds.Add("gzip", gzip);
    std::string twoMembers = gzip;
    Tillora::GzipCodec::Compress("[]", twoMembers);
    seeds.Add("two_members", twoMembers);
}

void SegmentedValuesSeeds(SeedWriter& seeds) {
    seeds.Add("pairs", "{3,10}{7,20}{0,5}");
    seeds.Add("separated", "{ -7 ,a,b} , {2147483647,last}{+3,x");
    seeds.Add("values_with_commas", "{0,1,2}{3,}{,4}{}");
}

} // namespace Corvella::Tools::FuzzSeeds
