/*
 * Converts pending purchases to and from their saved JSON text and gives them a home in the
 * engine's preferences. A PurchaseData goes out through ToDto and Write; on the way back ReadData
 * or ReadArray yields the records, and TimeOf turns their seconds into a time again. Caller task
 * and callback are not part of the record, so they do not survive the trip.
 */
#include "store/engine/PurchaseRecords.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PreferenceStore.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include <chrono>
#include <limits>

namespace Corvella::Store {

namespace {

// Every text of the funnel is written, "" for a missing one.
FunnelDto Filled(const FunnelDto& dto) {
    // A funnel with only id "a" comes out as id "a" and three empty texts; an unset optional never
    // reaches the writer.
    return FunnelDto{
        .id = dto.id.value_or(""), .s = dto.s.value_or(""), .t = dto.t.value_or(""), .f = dto.f.value_or("")};
}

// Valid JSON of another kind, such as a number or an array, is refused here, before any field is
// looked up.
Json::JsonValue ParseObject(std::string_view text) {
    Json::JsonValue value = Json::JsonText::Parse(text);
    if (!value.is_object()) {
        throw FormatException("A purchase record is not a JSON object");
    }
    return value;
}

} // namespace

PurchaseDataDto PurchaseData::ToDto() const {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(Timestamp.time_since_epoch()).count();
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing. The type must be std::string exactly: a payload holding a const char* is saved as
    // "".
    const std::string* text = std::any_cast<std::string>(&Payload);
    return PurchaseDataDto{.p = ProductId,
                           .ts = seconds > 0 ? seconds : 0,
                           .ppo = Option ? Option->Id() : 0,
                           .pp = Option ? Option->PpId() : PaymentPageId,
                           .d = text ? *text : std::string(),
                           .f = Filled(PurchaseFunnel ? PurchaseFunnel->ToDto() : FunnelDto{})};
}

std::string PurchaseData::ToString(UtcTime now) const {
    const std::string option = Option ? Option->ToString() : ProductId;
    // In whole seconds on both sides: the earliest time (a record without one) must not overflow.
    const auto seconds = [](UtcTime time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    };
    // A start at second 100 seen at second 160 gives "Delay=60s"; a clock set back since the start
    // gives a negative delay.
    const std::int64_t delay = seconds(now) - seconds(Timestamp);
    return "Ppo=" + option + ", Funnel=" + (PurchaseFunnel ? PurchaseFunnel->ToString() : std::string()) +
           ", Delay=" + std::to_string(delay) + "s";
}

namespace PurchaseRecords {

std::string Write(const PurchaseDataDto& dto) {
    // Works on a copy, so that the caller's record keeps its unset funnel texts.
    PurchaseDataDto filled = dto;
    filled.f = Filled(dto.f);
    return Json::FieldBased::ToJson(filled);
}

std::string Write(const PurchaseDataArrayDto& dto) {
    // The list is put together by hand so that each record passes through the single-record Write
    // and gets its funnel filled. No records give {"data":[]}.
    std::string text = "{\"data\":[";
    for (std::size_t i = 0; i < dto.data.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += Write(dto.data[i]);
    }
    return text + "]}";
}

PurchaseDataDto ReadData(std::string_view text) {
    return Json::FieldBased::FromJsonValue<PurchaseDataDto>(ParseObject(text));
}

ReadList ReadArray(std::string_view text) {
    const Json::JsonValue value = ParseObject(text);
    ReadList list;
    const auto data = value.find("data");
    // A missing or null "data" means nothing is parked and is no error.
    if (data == value.end() || data->is_null()) {
        return list;
    }
    if (!data->is_array()) {
        throw FormatException("The parked purchases are not a JSON array");
    }
    for (const Json::JsonValue& entry : *data) {
        // The try block sits inside the loop, so one bad entry costs only itself: three entries
        // with a broken second give two records and Skipped 1.
        try {
            if (!entry.is_object()) {
                throw FormatException("A parked purchase is not a JSON object");
            }
            list.Records.push_back(Json::FieldBased::FromJsonValue<PurchaseDataDto>(entry));
        } catch (const FormatException&) {
            ++list.Skipped;
        }
    }
    return list;
}

UtcTime TimeOf(std::int64_t unixSeconds) {
    // ToDto writes 0 for a start at or before 1970, so such a start comes back as the earliest
    // time, not as its own value.
    if (unixSeconds <= 0) {
        return UtcTime::min();
    }
    // Beyond what the clock holds: the latest time it holds.
    constexpr auto limit = std::chrono::duration_cast<std::chrono::seconds>(UtcTime::duration::max()).count();
    // The comparison is made in seconds, before the conversion to the clock's finer or equal unit
    // could overflow.
    return unixSeconds >= limit ? UtcTime::max() : UtcTime{std::chrono::seconds{unixSeconds}};
}

} // namespace PurchaseRecords

std::optional<std::string> EnginePurchasePreferences::GetString(const std::string& key) const {
    Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
    // HasKey is asked first to tell a missing key (none) from a stored empty text.
    if (!runtime || !runtime->Preferences().HasKey(key)) {
        return std::nullopt;
    }
    return runtime->Preferences().GetString(key);
}

void EnginePurchasePreferences::SetString(const std::string& key, const std::string& value) {
    if (Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        runtime->Preferences().SetString(key, value);
    }
}

void EnginePurchasePreferences::DeleteKey(const std::string& key) {
    if (Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        runtime->Preferences().DeleteKey(key);
    }
}

bool EnginePurchasePreferences::Flush() {
    Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
    // Without a runtime this answers false, just like a failed save.
    return runtime && runtime->Preferences().Save();
}

} // namespace Corvella::Store
