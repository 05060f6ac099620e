/*
 * Turns durations into countdown texts, segments into separated lists, signed tokens into checked
 * content, and value trees into JSON that can be packed with gzip and unpacked again. JSON output
 * goes through WriteTree, which picks a writer by the exact type held in a std::any and comes back
 * to itself for nested lists and maps. Packing a tree builds the JSON in a per-thread scratch
 * buffer before compressing it. Unpacking looks at the leading bytes to tell gzip, Base64 and
 * plain text apart. For tokens DecodeJwt comes first and proves nothing; ValidateJwt then checks
 * its result.
 */
#include "player/tools/AppTools.h"

#include "player/tools/GzipCodec.h"
#include "player/tools/JwtException.h"
#include "player/tools/KeyValueEnumerable.h"

#include "backend/localization/LocalizationExtensions.h"
#include "framework/common/ArrayPool.h"
#include "framework/common/Base64.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/common/StringUtility.h"
#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"
#include "framework/json/JsonText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <system_error>

namespace Corvella::Tillora {

using TaskStatusPtr = std::shared_ptr<TaskStatus>;
using ConstTaskStatusPtr = std::shared_ptr<const TaskStatus>;
using StateData = TilloraShared::Objects::StateData;
using StateDataPtr = std::shared_ptr<StateData>;
using ConstStateDataPtr = std::shared_ptr<const StateData>;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Countdown texts

struct TimeParts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Each unit is cut toward zero from what the larger units left, so for a positive span hours stay
// below 24 and minutes and seconds below 60. For 93784 seconds this gives 1 day, 2 hours, 3
// minutes and 4 seconds. Fractions of a second are dropped.
TimeParts Split(SkuDuration span) {
    using namespace std::chrono;
    const auto days = duration_cast<duration<std::int64_t, std::ratio<86400>>>(span);
    const auto hours = duration_cast<std::chrono::hours>(span - days);
    const auto minutes = duration_cast<std::chrono::minutes>(span - days - hours);
    const auto seconds = duration_cast<std::chrono::seconds>(span - days - hours - minutes);
    return {days.count(), hours.count(), minutes.count(), seconds.count()};
}

struct TimerUnits {
    std::string y;
    std::string d;
    std::string h;
    std::string m;
    std::string s;
};

// Both countdown forms; `localized` switches the zero and under-a-minute rows.
std::string TimerString(SkuDuration span, const TimerUnits& units, bool localized) {
    // Tested before the arithmetic, so the largest duration reads "NA" rather than an enormous
    // count of years.
    if (span == SkuDuration::max()) {
        return "NA";
    }
    auto scope = StringBuilderPool::GetScoped();
    std::string& text = scope.Value();
    // Zero and negative spans share one text in both forms, "0m 0s" with the plain units. The rows
    // below can therefore count on a positive span and never print a minus sign.
    if (span <= SkuDuration::zero()) {
        text += "0";
        text += units.m;
        text += " 0";
        text += units.s;
        return text;
    }
    const TimeParts parts = Split(span);
    const auto append = [&text](std::int64_t value, const std::string& unit) {
        text += std::to_string(value);
        text += unit;
    };
    // A second unit of zero is left out together with its space: exactly 2 hours reads "2h", 2
    // hours and 5 minutes "2h 5m". Smaller units are cut off, so 1 hour and 59 seconds reads "1h".
    const auto appendSecond = [&](std::int64_t value, const std::string& unit) {
        if (value >= 1) {
            text += ' ';
            append(value, unit);
        }
    };
    // Years start at 366 days but are counted in blocks of 365, and the days left over are
    // dropped: 365 days reads "365d", 366 days "1y" and 800 days "2y". The tests run from the
    // largest unit down, so a branch is reached only when the larger units are zero.
    if (parts.days >= 366) {
        append(parts.days / 365, units.y);
    } else if (parts.days >= 1) {
        append(parts.days, units.d);
        appendSecond(parts.hours, units.h);
    } else if (parts.hours >= 1) {
        append(parts.hours, units.h);
        appendSecond(parts.minutes, units.m);
    } else if (parts.minutes >= 1) {
        append(parts.minutes, units.m);
        appendSecond(parts.seconds, units.s);
    } else if (localized) {
        // Here 45 seconds reads "45s" in the localized form, while the plain form below keeps a
        // leading zero minute, "0m 45s".
        append(parts.seconds, units.s);
    } else {
        append(0, units.m);
        appendSecond(parts.seconds, units.s);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Signed tokens

std::string DecodeBase64Url(std::string_view part) {
    // The URL alphabet differs in two characters and usually drops the padding, so both are
    // restored for the ordinary decoder. Six characters get two equal signs, seven get one, eight
    // none. A remainder of one cannot come from whole bytes, since a single character carries 6
    // bits and a byte needs 8.
    std::string text(part);
    for (char& c : text) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        }
    }
    switch (text.size() % 4) {
    case 2:
        text += "==";
        break;
    case 3:
        text += "=";
        break;
    case 1:
        throw FormatException("Illegal base64url string!");
    default:
        break;
    }
    std::string bytes;
    if (!Base64::TryDecode(text, bytes)) {
        throw FormatException("Illegal base64url string!");
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------------------
// The value-tree writer

void AppendJsonString(std::string& out, std::string_view text) {
    // The whole text is checked before the opening quote goes out, so an invalid string adds
    // nothing of its own. Bytes from 0x80 on can then be copied unchanged.
    if (!Globalization::Unicode::IsValidUtf8(text)) {
        throw ArgumentException("JSON text must be valid UTF-8.", "data");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += Hex[byte >> 4];
                out += Hex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// NaN and the infinities have no JSON notation and become null. to_chars ignores the locale, so
// the decimal separator stays a point, and it writes the shortest text that reads back as the same
// N: a float 0.1f gives 0.1, which a detour through double would spoil. One-byte integers print as
// numbers, not as characters.
template <typename N> void AppendNumber(std::string& out, N value) {
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        throw InvalidOperationException("A number could not be written as JSON.");
    }
    out.append(buffer.data(), end);
}

// Declared ahead because the list and map writers call back into it for nested values.
void WriteTree(const std::any& value, std::string& out);

// The converter's short form, written straight into the text.
void WriteTaskStatus(const TaskStatus* status, std::string& out) {
    if (status == nullptr) {
        out += "null";
        return;
    }
    struct TextWriter {
        std::string& out;
        bool first = true;
        // The first key opens the object and later ones add a comma, while the closing brace
        // follows after WriteMembers returns. WriteMembers must therefore name at least one
        // member, or the opening brace would be absent.
        void Key(const char* key) {
            out += first ? "{\"" : ",\"";
            first = false;
            out += key;
            out += "\":";
        }
        void Text(const char* key, const std::string& text) {
            Key(key);
            AppendJsonString(out, text);
        }
        void Flag(const char* key, bool flag) {
            Key(key);
            out += flag ? "true" : "false";
        }
        void Integer(const char* key, std::int32_t value) {
            Key(key);
            AppendNumber(out, value);
        }
    };
    TextWriter writer{out};
    TaskStatusConverter::WriteMembers(*status, writer);
    out += '}';
}

void WriteStateData(const StateData* state, std::string& out) {
    if (state == nullptr) {
        out += "null";
        return;
    }
    out += "{\"objId\":";
    AppendJsonString(out, state->objId);
    out += ",\"stateId\":";
    AppendNumber(out, state->stateId);
    out += '}';
}

// The element type decides at compile time, so items of typed lists are written without being
// wrapped in a std::any. The last branch is for numbers; another element type needs its own branch
// here and a list case in WriteTree.
template <typename T> void WriteElement(const T& item, std::string& out) {
    if constexpr (std::is_same_v<T, std::any>) {
        WriteTree(item, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out, item);
    } else if constexpr (std::is_same_v<T, TaskStatus>) {
        WriteTaskStatus(&item, out);
    } else if constexpr (std::is_same_v<T, StateData>) {
        WriteStateData(&item, out);
    } else {
        AppendNumber(out, item);
    }
}

template <typename T> void WriteList(const std::vector<T>& items, std::string& out) {
    out += '[';
    bool first = true;
    for (const T& item : items) {
        if (!first) {
            out += ',';
        }
        first = false;
        WriteElement(item, out);
    }
    out += ']';
}

void WriteMap(const JsonTreeMap& map, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : map) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendJsonString(out, key);
        out += ':';
        WriteTree(member, out);
    }
    out += '}';
}

template <typename N> bool TryWriteNumber(const std::any& value, std::string& out) {
    if (const N* number = std::any_cast<N>(&value)) {
        AppendNumber(out, *number);
        return true;
    }
    return false;
}

// The fold stops at the first match, so a value is written once even where two names in the list
// mean the same type. False means nothing was appended.
template <typename... N> bool TryWriteNumbers(const std::any& value, std::string& out) {
    return (TryWriteNumber<N>(value, out) || ...);
}

// any_cast matches the exact stored type, without conversions or base classes. That is why an
// object, a shared pointer to it and a shared pointer to its const form are separate cases, and
// why long long stands beside int64_t, which is plain long on some platforms. An integer type
// outside the list ends in the exception even if its value would fit.
void WriteTree(const std::any& value, std::string& out) {
    if (!value.has_value()) {
        out += "null";
        return;
    }
    if (const auto* map = std::any_cast<JsonTreeMap>(&value)) {
        WriteMap(*map, out);
    } else if (const auto* list = std::any_cast<JsonTreeList>(&value)) {
        WriteList(*list, out);
    } else if (const auto* texts = std::any_cast<std::vector<std::string>>(&value)) {
        WriteList(*texts, out);
    } else if (const auto* ints = std::any_cast<std::vector<std::int32_t>>(&value)) {
        WriteList(*ints, out);
    } else if (const auto* longs = std::any_cast<std::vector<std::int64_t>>(&value)) {
        WriteList(*longs, out);
    } else if (const auto* statuses = std::any_cast<std::vector<TaskStatus>>(&value)) {
        WriteList(*statuses, out);
    } else if (const auto* states = std::any_cast<std::vector<StateData>>(&value)) {
        WriteList(*states, out);
    } else if (std::any_cast<std::nullptr_t>(&value) != nullptr) {
        out += "null";
    } else if (const auto* text = std::any_cast<std::string>(&value)) {
        AppendJsonString(out, *text);
    } else if (const auto* view = std::any_cast<std::string_view>(&value)) {
        AppendJsonString(out, *view);
    } else if (const auto* chars = std::any_cast<const char*>(&value)) {
        // A null C string is written as null; building a string_view from it would be undefined
        // behaviour.
        if (*chars == nullptr) {
            out += "null";
        } else {
            AppendJsonString(out, *chars);
        }
    } else if (const auto* flag = std::any_cast<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const auto* status = std::any_cast<TaskStatus>(&value)) {
        WriteTaskStatus(status, out);
    } else if (const auto* statusPtr = std::any_cast<TaskStatusPtr>(&value)) {
        WriteTaskStatus(statusPtr->get(), out);
    } else if (const auto* constStatusPtr = std::any_cast<ConstTaskStatusPtr>(&value)) {
        WriteTaskStatus(constStatusPtr->get(), out);
    } else if (const auto* state = std::any_cast<StateData>(&value)) {
        WriteStateData(state, out);
    } else if (const auto* statePtr = std::any_cast<StateDataPtr>(&value)) {
        WriteStateData(statePtr->get(), out);
    } else if (const auto* constStatePtr = std::any_cast<ConstStateDataPtr>(&value)) {
        WriteStateData(constStatePtr->get(), out);
    } else if (TryWriteNumbers<std::int32_t, std::int64_t, double, float, std::uint32_t, std::uint64_t, std::int16_t,
                               std::uint16_t, std::int8_t, std::uint8_t, long long, unsigned long long>(value, out)) {
        // written
    } else if (const auto* json = std::any_cast<Json::JsonValue>(&value)) {
        out += Json::JsonText::Write(*json);
    } else {
        throw NotSupportedException("A value of type " + TypeNames::FullName(value.type()) +
                                    " cannot be written as JSON.");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Packing and unpacking

// Scratch buffers reused by every packing call of a thread.
std::string& ScratchJson() {
    // Clearing keeps the capacity, so later calls on the thread allocate less. The returned
    // reference holds its text only until the next call of the same function on that thread. JSON
    // and bytes have separate buffers because compression reads the one while filling the other.
    thread_local std::string buffer;
    buffer.clear();
    return buffer;
}

std::string& ScratchBytes() {
    thread_local std::string buffer;
    buffer.clear();
    return buffer;
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Being noreturn, it keeps the switch cases that call it from falling through into the Corrupt
// case.
[[noreturn]] void ThrowTooLarge() {
    throw InvalidDataException("The unpacked data is larger than " + std::to_string(AppTools::MaxUnpackedSize) +
                               " bytes.");
}

// Gzip bytes to their text; damaged data fails with InvalidDataException.
std::string Gunzip(std::string_view compressed) {
    // The input must not be a view of this scratch buffer, which is cleared before the input is
    // read. DecodeJsonString returns a string of its own, so the result outlives the buffer. The
    // size is narrowed to 32 bits, a range MaxUnpackedSize has to stay within.
    std::string& output = ScratchBytes();
    switch (GzipCodec::Decompress(compressed, output, AppTools::MaxUnpackedSize)) {
    case GzipCodec::Status::Ok:
        return AppTools::DecodeJsonString(AsBytes(output), static_cast<std::int32_t>(output.size()));
    case GzipCodec::Status::TooLarge:
        ThrowTooLarge();
    case GzipCodec::Status::Corrupt:
        break;
    }
    throw InvalidDataException("The gzip data is damaged or incomplete.");
}

// The bytes go to a neighbouring file, "save.dat.tmp" for "save.dat", which is then renamed over
// the target. A failed write thus leaves the earlier file as it was. Errors from removing the
// temporary are ignored so that the first failure is the one reported.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file = AppTools::CreateFile(temporary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test lets a failure at close show in the stream state. The rename
        // below also needs the file closed, as Windows can refuse to move an open one.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw IOException("Writing '" + temporary.string() + "' failed.");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw IOException("Replacing '" + path.string() + "' failed: " + error.message());
    }
}

} // namespace

namespace AppToolsDetail {

// Splits and decodes without checking the signature, so the content counts for nothing until
// ValidateJwt accepts it. A part that cannot be decoded throws.
DecodedJwt DecodeJwt(std::string_view token) {
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = token.find('.', start);
        // Tested before the store, so a fourth part throws instead of writing past the array.
        // "a.b.c" passes, "a.b.c.d" fails here, and "a.b" fails at the count after the loop.
        if (count == parts.size()) {
            throw ArgumentException("Token must consist from 3 delimited by dot parts", "token");
        }
        parts[count++] = token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (count != parts.size()) {
        throw ArgumentException("Token must consist from 3 delimited by dot parts", "token");
    }
    DecodedJwt jwt;
    jwt.signature = DecodeBase64Url(parts[2]);
    jwt.header = Json::FieldBased::FromJson<JwtHeaderDto>(DecodeBase64Url(parts[0]));
    jwt.payloadJson = DecodeBase64Url(parts[1]);
    // The signature covers the encoded header and payload with the dot between them, not the
    // decoded bytes. For "aa.bb.cc" the length is 2 + 1 + 2 = 5, giving "aa.bb".
    jwt.signedPart = token.substr(0, parts[0].size() + 1 + parts[1].size());
    return jwt;
}

void ValidateJwt(const DecodedJwt& jwt, std::string_view secret, std::int64_t exp, const IClock& clock) {
    // The algorithm is fixed here and compared exactly, so a token's header cannot pick another
    // one or "none". A header without alg counts as empty and fails too.
    if (jwt.header.alg.value_or(std::string()) != "HS256") {
        throw JwtException("Unsupported algorithm " + jwt.header.alg.value_or(std::string()));
    }
    // HMAC also works with an empty key, and anyone could compute that signature, so an empty
    // secret is reported as the caller's mistake.
    if (secret.empty()) {
        throw ArgumentException("A token cannot be validated without a secret.", "secret");
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> computed{};
    unsigned int computedLength = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(jwt.signedPart.data()), jwt.signedPart.size(), computed.data(),
             &computedLength) == nullptr) {
        throw InvalidOperationException("The token signature could not be computed.");
    }
    // The lengths come first because CRYPTO_memcmp reads computedLength bytes from both sides, 32
    // for SHA-256. Its running time does not reveal where the bytes differ.
    const bool matches = jwt.signature.size() == computedLength &&
                         CRYPTO_memcmp(jwt.signature.data(), computed.data(), computedLength) == 0;
    OPENSSL_cleanse(computed.data(), computed.size());
    if (!matches) {
        // The computed signature stays out of the text: it would sign any payload a caller chose.
        throw JwtException("Invalid signature. Expected " + Base64::Encode(jwt.signature) + " got <redacted>");
    }
    // An exp of zero or less means no expiry. The second exp itself is already too late: with 1000
    // the token passes at 999 and fails at 1000. The value is the caller's argument; the payload
    // is not read here.
    if (exp > 0 && clock.UnixSecondsNow() >= exp) {
        throw JwtException("Token has expired.");
    }
}

} // namespace AppToolsDetail

// Separators stand between ids only: 3 and 7 with ";" give "3;7", and an empty query gives empty
// text.
std::string AppTools::ToCsv(const Segments::ISegmentQuery& query, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& segment : query.AsSpan()) {
        if (!first) {
            text += separator;
        }
        first = false;
        text += std::to_string(segment->Id());
    }
    return text;
}

std::string AppTools::ToString(std::span<const std::int32_t> values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(values[i]);
    }
    return text;
}

// Takes the first pair, in text order, whose key is a 32-bit number contained in the query, so
// earlier pairs win over later ones. Keys that are not numbers are passed over, and false comes
// with an empty value.
bool AppTools::TryGetSegmentedValue(std::string_view s, const Segments::ISegmentQuery& query, std::string_view& value) {
    value = {};
    if (s.empty()) {
        return false;
    }
    for (const auto& [key, pairValue] : KeyValueEnumerable(s)) {
        std::int32_t segment = 0;
        if (StringUtility::TryParseInt32(key, segment) && query.Contains(segment)) {
            value = pairValue;
            return true;
        }
    }
    return false;
}

bool AppTools::TryGetSegmentedValues(std::string_view s, const Segments::ISegmentQuery& query, std::string_view& value1,
                                     std::string_view& value2) {
    value1 = {};
    value2 = {};
    std::string_view value;
    if (!TryGetSegmentedValue(s, query, value)) {
        return false;
    }
    // Only the first comma splits: "3,4,5" gives "3" and "4,5". Without a comma the answer is
    // false with both views empty, and later matching pairs are not tried.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    value1 = value.substr(0, comma);
    value2 = value.substr(comma + 1);
    return true;
}

std::shared_ptr<const Funnel> AppTools::CreateIconClicked(std::optional<std::string> source,
                                                          std::optional<std::string> type) {
    return Funnel::Create(std::move(source), std::string("icon_clicked"), std::move(type));
}

std::string AppTools::GetTimerString(SkuDuration timeSpan) {
    static const TimerUnits units{"y", "d", "h", "m", "s"};
    return TimerString(timeSpan, units, false);
}

std::string AppTools::GetLocalizedTimerString(SkuDuration timeSpan,
                                              const Localization::ILocalizationProvider* localization) {
    using Localization::LocalizationExtensions;
    // Built on every call, unlike the fixed units of GetTimerString, since the texts depend on the
    // provider passed in.
    const TimerUnits units{
        LocalizationExtensions::Localized(localization, "TimeAbbreviation_y", "y"),
        LocalizationExtensions::Localized(localization, "TimeAbbreviation_d", "d"),
        LocalizationExtensions::Localized(localization, "TimeAbbreviation_h", "h"),
        LocalizationExtensions::Localized(localization, "TimeAbbreviation_m", "m"),
        LocalizationExtensions::Localized(localization, "TimeAbbreviation_s", "s"),
    };
    return TimerString(timeSpan, units, true);
}

// Appends to what the string already holds. If a nested value cannot be written, the exception
// leaves the partial JSON in the caller's string.
void AppTools::ToJsonStringBuilder(const std::any& data, std::string& jsonWriter) {
    WriteTree(data, jsonWriter);
}

std::string AppTools::ToJsonText(const std::any& data) {
    std::string text;
    WriteTree(data, text);
    return text;
}

std::ostream& AppTools::ToJsonStream(const std::any& data, std::ostream& stream) {
    std::string& json = ScratchJson();
    // The tree is finished in memory before the stream is touched, so a value that cannot be
    // written does not leave half a document there.
    WriteTree(data, json);
    stream.write(json.data(), static_cast<std::streamsize>(json.size()));
    if (!stream) {
        throw IOException("Writing the JSON stream failed.");
    }
    return stream;
}

void AppTools::ZipToStream(const std::any& data, std::ostream& stream) {
    std::string& json = ScratchJson();
    WriteTree(data, json);
    GzipCodec::Compress(json, stream);
}

// Packs the text as it stands, without the quotes and escapes that the same text would get inside
// a std::any.
void AppTools::ZipToStream(std::string_view text, std::ostream& stream) {
    GzipCodec::Compress(text, stream);
}

void AppTools::ZipToFile(const std::any& data, const std::filesystem::path& path) {
    std::string& json = ScratchJson();
    WriteTree(data, json);
    std::string& bytes = ScratchBytes();
    GzipCodec::Compress(json, bytes);
    WriteFileReplacing(path, bytes);
}

std::ofstream AppTools::CreateFile(const std::filesystem::path& path) {
    std::ofstream file;
    // Asks for an unbuffered file, so writes are not collected in the stream first. The request
    // comes before open because standard libraries may ignore it afterwards.
    file.rdbuf()->pubsetbuf(nullptr, 0);
    file.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file.is_open()) {
        throw IOException("Could not create '" + path.string() + "'.");
    }
    return file;
}

// The file receives the raw gzip bytes and the caller the same bytes as Base64, the form the text
// overload of UnzipSmart takes back.
std::string AppTools::ZipToFileStr(const std::any& data, const std::filesystem::path& path) {
    std::string& json = ScratchJson();
    WriteTree(data, json);
    std::string& bytes = ScratchBytes();
    GzipCodec::Compress(json, bytes);
    WriteFileReplacing(path, bytes);
    return Base64::Encode(bytes);
}

std::string AppTools::ZipToStr(const std::any& data) {
    std::string& json = ScratchJson();
    WriteTree(data, json);
    std::string& bytes = ScratchBytes();
    GzipCodec::Compress(json, bytes);
    return Base64::Encode(bytes);
}

std::string AppTools::ZipToStr(std::string_view text) {
    std::string& bytes = ScratchBytes();
    GzipCodec::Compress(text, bytes);
    return Base64::Encode(bytes);
}

// This overload expects Base64 and removes that layer first; the byte overload then inspects what
// was inside. Raw gzip bytes or plain JSON belong in the byte overload.
std::optional<std::string> AppTools::UnzipSmart(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string bytes = Base64::Decode(text);
    return UnzipSmart(AsBytes(bytes));
}

std::optional<std::string> AppTools::UnzipSmart(std::span<const std::uint8_t> bytes) {
    // Fewer than 4 bytes yield no value at all, so even a short plain text such as "{}" comes back
    // as nullopt.
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    const std::string_view input = AsText(bytes);
    if (GzipCodec::HasGzipHeader(input)) {
        return Gunzip(input);
    }
    // Base64 of a gzip header begins with "H4s", and Base64 of text opening with a brace begins
    // with "e". The prefix is only a hint: input that does not decode is returned unchanged, and
    // decoded bytes without a gzip header are the result themselves.
    if (input[0] == 'e' || input.starts_with("H4s")) {
        std::string decoded;
        if (!Base64::TryDecode(input, decoded)) {
            return std::string(input);
        }
        if (!GzipCodec::HasGzipHeader(decoded)) {
            return decoded;
        }
        std::string& output = ScratchBytes();
        switch (GzipCodec::Decompress(decoded, output, MaxUnpackedSize)) {
        case GzipCodec::Status::Ok:
            return DecodeJsonString(AsBytes(output), static_cast<std::int32_t>(output.size()));
        case GzipCodec::Status::TooLarge:
            ThrowTooLarge();
        case GzipCodec::Status::Corrupt:
            break;
        }
        // Damaged gzip inside Base64 gives back the decoded bytes, whereas damaged raw gzip throws
        // in Gunzip.
        return decoded;
    }
    return std::string(input);
}

std::optional<std::string> AppTools::UnzipFileSmart(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        throw IOException("Could not open '" + path.string() + "'.");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The whole file is held in memory before its form is examined.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw IOException("Reading '" + path.string() + "' failed.");
    }
    return UnzipSmart(AsBytes(bytes));
}

void AppTools::UnzipToStream(std::istream& src, std::ostream& dst) {
    constexpr std::size_t BufferSize = 1024;
    // Unpacks from stream to stream and writes what gzip yields; the Base64 detection of the
    // UnzipSmart methods does not apply here.
    switch (GzipCodec::Decompress(src, dst, MaxUnpackedSize, BufferSize)) {
    case GzipCodec::Status::Ok:
        return;
    case GzipCodec::Status::TooLarge:
        ThrowTooLarge();
    case GzipCodec::Status::Corrupt:
        break;
    }
    throw InvalidDataException("The gzip data is damaged or incomplete.");
}

std::string AppTools::DecodeJsonString(std::span<const std::uint8_t> bytes, std::int32_t count) {
    if (count < 1 || bytes.empty()) {
        return {};
    }
    // count is capped by the bytes actually present, so a larger one cannot read past the end.
    const std::string_view text = AsText(bytes.first(std::min(bytes.size(), static_cast<std::size_t>(count))));
    // No JSON document starts with "e", so a leading "e" suggests a Base64 layer. Text that then
    // fails to decode is returned as it was.
    if (text[0] != 'e') {
        return std::string(text);
    }
    std::string decoded;
    if (Base64::TryDecode(text, decoded)) {
        return decoded;
    }
    return std::string(text);
}

void AppTools::CopyStream(std::istream& src, std::ostream& dest, std::int32_t bufferSize) {
    auto& pool = ArrayPool<char>::Shared();
    // A size of zero or less becomes 1, since an empty buffer would read nothing and end the copy
    // at once.
    ArrayPoolDisposable<char> scope = ArrayPoolExtensions::RentScoped(pool, std::max<std::int32_t>(bufferSize, 1));
    const std::span<char> buffer = scope.Value();
    for (;;) {
        src.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The loop goes by the bytes received, not by the stream state, because a short last read
        // sets the fail flag and still delivers data. With a 1024-byte buffer, 2500 bytes arrive
        // as 1024, 1024 and 452, and the next read gives 0.
        const std::streamsize got = src.gcount();
        if (got <= 0) {
            break;
        }
        dest.write(buffer.data(), got);
        if (!dest) {
            throw IOException("Writing the stream failed.");
        }
    }
    // Reaching the end also leaves the fail flag set, so only bad tells a real read error from a
    // normal finish.
    if (src.bad()) {
        throw IOException("Reading the stream failed.");
    }
}

} // namespace Corvella::Tillora
