#pragma once

// The product layer's toolbox: values chosen per player segment from "{segment,value}" lists, comma joins,
// short countdown texts, the funnel of an icon click, signed-token decoding, JSON arrays and array resizing;
// and packed JSON: a value tree written as compact JSON, gzip and Base64 packing, and the smart unpacking
// that takes plain, Base64, gzip or Base64-gzip JSON without being told which.
//
// Value trees are std::any values: JsonTreeMap (an object, members in insertion order), JsonTreeList or a
// vector of text, integers, TaskStatus or StateData (an array), no value or nullptr (null), text, bool,
// TaskStatus and StateData (through their converters, also behind a shared_ptr), every integer and
// floating-point type (bare numbers; non-finite ones as null) and Json::JsonValue (written as it is; use
// ToJsonValue for any other record). Other types fail with NotSupportedException.
//
// The packing functions share per-thread scratch buffers: calls on one thread must not overlap.

#include "player/record/TaskStatus.h"
#include "player/skus/SkuItem.h"
#include "player/tools/StateData.h"

#include "backend/localization/ILocalizationProvider.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/common/Funnel.h"
#include "framework/common/JwtDtos.h"
#include "framework/core/Clock.h"
#include "framework/core/OrderedMap.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/json/FieldBasedJson.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvella::Tillora {

using JsonTreeMap = OrderedMap<std::string, std::any>;
using JsonTreeList = std::vector<std::any>;

namespace AppToolsDetail {

// A token split at its dots and decoded; signedPart is "<header>.<payload>" exactly as received.
struct DecodedJwt {
    std::string signature;
    JwtHeaderDto header;
    std::string payloadJson;
    std::string_view signedPart;
};

DecodedJwt DecodeJwt(std::string_view token);
void ValidateJwt(const DecodedJwt& jwt, std::string_view secret, std::int64_t exp, const IClock& clock);

} // namespace AppToolsDetail

struct AppTools {
    // --- values, texts and tokens ---

    static std::string_view ContentPlatformTag() noexcept { return "android"; }

    // The ids of the query's segments in its order, in decimal, joined with the separator.
    static std::string ToCsv(const Segments::ISegmentQuery& query, std::string_view separator);
    static std::string ToString(std::span<const std::int32_t> values, char separator);
    static std::string ToCsvString(std::span<const std::int32_t> values) { return ToString(values, ','); }

    // The value of the first pair, in text order, whose key reads as a 32-bit integer (blanks around it and a
    // sign allowed) naming a segment the player is in. Not found: false and an empty value. The value is a view
    // into `s`.
    static bool TryGetSegmentedValue(std::string_view s, const Segments::ISegmentQuery& query, std::string_view& value);
    // That value split at its first ",": value1 before it, value2 after it (further commas included). A
    // value without a comma counts as not found.
    static bool TryGetSegmentedValues(std::string_view s, const Segments::ISegmentQuery& query,
                                      std::string_view& value1, std::string_view& value2);

    // A new funnel with the source, the trigger "icon_clicked" and the type.
    static std::shared_ptr<const Funnel> CreateIconClicked(std::optional<std::string> source,
                                                           std::optional<std::string> type);

    // Short countdowns: "NA" for the largest duration, "0m 0s" for zero or less, then the two largest
    // units: "1y" (366 days or more, in whole years of 365 days), "3d 5h", "2h 30m", "5m 12s", "0m 45s".
    static std::string GetTimerString(SkuDuration timeSpan);
    // The same with the unit letters localized ("TimeAbbreviation_y" ... "TimeAbbreviation_s", each falling
    // back to its letter); under a minute only the seconds are shown ("45s", "0s"). The provider may be null.
    static std::string GetLocalizedTimerString(SkuDuration timeSpan,
                                               const Localization::ILocalizationProvider* localization);

    // Decodes a signed JSON web token "<header>.<payload>.<signature>" (Base64url parts) into the payload
    // type (derived from JwtPayloadDto, read field by field). With validate, the header's alg must be
    // "HS256", the signature must be the HMAC-SHA-256 of "<header>.<payload>" keyed with the secret's UTF-8
    // bytes (compared in constant time), and a payload exp above 0 must lie after the clock's current Unix
    // second. Failures: ArgumentException "token" (not three parts), FormatException (a part that is not
    // Base64url, JSON errors), ArgumentException "secret" (validating without a secret), JwtException
    // ("Unsupported algorithm <alg>", "Invalid signature. Expected <the token's signature> got <redacted>",
    // "Token has expired."). Tokens from links, pushes or servers are always validated.
    template <typename TPayload>
    static TPayload FromJwt(std::string_view token, std::string_view secret, bool validate, const IClock& clock) {
        static_assert(std::is_base_of_v<JwtPayloadDto, TPayload>, "JWT payloads derive from JwtPayloadDto");
        const AppToolsDetail::DecodedJwt jwt = AppToolsDetail::DecodeJwt(token);
        TPayload payload = Json::FieldBased::FromJson<TPayload>(jwt.payloadJson);
        if (validate) {
            AppToolsDetail::ValidateJwt(jwt, secret, payload.exp, clock);
        }
        return payload;
    }

    // The elements of a top-level JSON array of objects (the text "null" gives none); FormatException for any
    // other text.
    template <typename T> static std::vector<T> ParseJsonArray(std::string_view json) {
        return Json::FieldBased::FromJsonArray<T>(json);
    }

    // Keeps an array that already has newSize elements; otherwise replaces it with newSize default elements
    // (none below 1), without copying the old ones. Returns the array.
    template <typename T> static std::vector<T>& Resize(std::vector<T>& array, std::int32_t newSize) {
        const std::size_t size = newSize < 1 ? 0 : static_cast<std::size_t>(newSize);
        if (array.size() != size) {
            std::vector<T>(size).swap(array);
        }
        return array;
    }

    // --- packed JSON ---

    // The most bytes an unpacking produces; larger content fails with InvalidDataException.
    static constexpr std::size_t MaxUnpackedSize = std::size_t{64} * 1024 * 1024;

    // A record in the default-settings JSON form, as text or as a value to put into a tree.
    template <typename T> static std::string ToJsonString(const T& value) {
        return Json::DefaultSettings::ToJson(value);
    }
    template <typename T> static Json::JsonValue ToJsonValue(const T& value) {
        return Json::DefaultSettings::ToJsonValue(value);
    }

    // Appends the tree as compact JSON. ArgumentException for text that is not UTF-8.
    static void ToJsonStringBuilder(const std::any& data, std::string& jsonWriter);
    static std::string ToJsonText(const std::any& data);
    // Writes the tree as UTF-8 JSON (no byte-order mark); the stream stays open. IOException when writing
    // fails.
    static std::ostream& ToJsonStream(const std::any& data, std::ostream& stream);

    // The gzip JSON of the tree, or the gzip of the text's bytes, into the stream (which stays open).
    static void ZipToStream(const std::any& data, std::ostream& stream);
    static void ZipToStream(std::string_view text, std::ostream& stream);
    static void ZipToStream(const std::string& text, std::ostream& stream) {
        ZipToStream(std::string_view(text), stream);
    }
    static void ZipToStream(const char* text, std::ostream& stream) { ZipToStream(std::string_view(text), stream); }

    // Writes the gzip JSON of the tree to the file. The bytes go to "<path>.tmp" first, which then replaces
    // the file, so a failed write leaves the previous file as it was. IOException on failure.
    static void ZipToFile(const std::any& data, const std::filesystem::path& path);
    // Creates or truncates the file for writing, unbuffered. IOException when it cannot be opened.
    static std::ofstream CreateFile(const std::filesystem::path& path);
    // As ZipToFile, and returns the written bytes as Base64.
    static std::string ZipToFileStr(const std::any& data, const std::filesystem::path& path);
    // Base64 of the gzip JSON of the tree, or of the gzip of the text's bytes.
    static std::string ZipToStr(const std::any& data);
    static std::string ZipToStr(std::string_view text);
    static std::string ZipToStr(const std::string& text) { return ZipToStr(std::string_view(text)); }
    static std::string ZipToStr(const char* text) { return ZipToStr(std::string_view(text)); }

    // None for an empty text; otherwise the text is decoded as Base64 (FormatException when it is not) and
    // unpacked as bytes.
    static std::optional<std::string> UnzipSmart(std::string_view text);
    // The JSON text of plain, Base64, gzip or Base64-gzip bytes: none for fewer than 4 bytes; gzip (1F 8B) is
    // decompressed (InvalidDataException when it is damaged); bytes starting with "e" or "H4s" are tried as
    // Base64 (a text that does not decode comes back as it is; decoded gzip is decompressed, and when that
    // fails the decoded bytes come back); anything else comes back as it is. Content beyond MaxUnpackedSize
    // fails with InvalidDataException.
    static std::optional<std::string> UnzipSmart(std::span<const std::uint8_t> bytes);
    // UnzipSmart of the file's bytes; IOException when it cannot be read.
    static std::optional<std::string> UnzipFileSmart(const std::filesystem::path& path);
    // Decompresses the gzip stream into the other stream in blocks of 1024 bytes. InvalidDataException for
    // damaged input or content beyond MaxUnpackedSize.
    static void UnzipToStream(std::istream& src, std::ostream& dst);
    // The first count bytes as text; bytes starting with "e" that decode as Base64 give the decoded text.
    static std::string DecodeJsonString(std::span<const std::uint8_t> bytes, std::int32_t count);
    // Copies until the source is exhausted, through a pooled buffer of at least bufferSize bytes.
    static void CopyStream(std::istream& src, std::ostream& dest, std::int32_t bufferSize);
};

} // namespace Corvella::Tillora
