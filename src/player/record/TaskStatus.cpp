/*
 * Turns JSON objects into task statuses and task statuses back into JSON. Reading checks for an
 * object, picks the short or long key set once, then fetches members through typed helpers that
 * give a default for a missing or null member and throw FormatException for a wrong type. Writing
 * runs through WriteMembers, which fixes the keys and hands the values to a small local writer.
 * The JSON mapping's converter shares that writing path, and its reading path ends in an
 * exception.
 */
#include "player/record/TaskStatus.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonCodec.h"

#include <limits>

namespace Corvella::Tillora {

namespace {

// Being noreturn, it lets ReadInt32 end on this call without a return statement.
[[noreturn]] void ThrowMember(std::string_view key, std::string_view expected, const Json::JsonValue& value) {
    throw FormatException("Unable to read task status member '" + std::string(key) + "': expected " +
                          std::string(expected) + " but found " + value.type_name() + ".");
}

// The pointer refers into the given JSON value, so it is usable only while that value lives
// unchanged. A member that is present but null gives a non-null pointer, hence the separate
// is_null tests in the readers.
const Json::JsonValue* Member(const Json::JsonValue& json, std::string_view key) {
    const auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
}

bool Has(const Json::JsonValue& json, std::string_view key) {
    return Member(json, key) != nullptr;
}

// A missing member or null reads as empty text.
std::string ReadText(const Json::JsonValue& json, std::string_view key) {
    const Json::JsonValue* value = Member(json, key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        ThrowMember(key, "a string", *value);
    }
    return value->get<std::string>();
}

bool ReadBool(const Json::JsonValue& json, std::string_view key) {
    const Json::JsonValue* value = Member(json, key);
    if (value == nullptr || value->is_null()) {
        return false;
    }
    if (!value->is_boolean()) {
        ThrowMember(key, "a boolean", *value);
    }
    return value->get<bool>();
}

std::int32_t ReadInt32(const Json::JsonValue& json, std::string_view key) {
    const Json::JsonValue* value = Member(json, key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_number_integer()) {
        // Unsigned values are compared as uint64, since one beyond the signed 64-bit range could
        // turn negative as int64. 3000000000 is above 2147483647, so it falls through to
        // ThrowMember.
        const bool inRange = value->is_number_unsigned()
                                 ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                 : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                       value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (inRange) {
            return static_cast<std::int32_t>(value->get<std::int64_t>());
        }
    } else if (value->is_number_float()) {
        const double number = value->get<double>();
        // Accepts a float holding a whole number: 3.0 reads as 3, while 3.5 is cut to 3, differs
        // and is refused.
        if (number == static_cast<double>(static_cast<std::int64_t>(number)) &&
            number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    ThrowMember(key, "a 32-bit integer", *value);
}

} // namespace

TaskStatus::TaskStatus(std::string group, std::string task, std::int32_t batch, std::string farm)
    : task(std::move(task)), group(std::move(group)), farm(std::move(farm)), batch(batch) {
    // The parameters hide the members of the same name and are already moved from, so this-> is
    // needed. FullName does not follow later changes to the three members.
    FullName = this->farm + "." + this->group + "." + this->task;
}

TaskStatus TaskStatus::Read(const Json::JsonValue& json) {
    if (!json.is_object()) {
        throw FormatException(std::string("Unable to read a task status: expected an object but found ") +
                              json.type_name() + ".");
    }
    const bool shortForm = Has(json, "g");
    const std::string_view groupKey = shortForm ? "g" : "group";
    const std::string_view taskKey = shortForm ? "t" : "task";
    const std::string_view batchKey = shortForm ? "b" : "batch";
    const std::string_view availableKey = shortForm ? "ia" : "isAvailable";
    const std::string_view completedKey = shortForm ? "ic" : "isCompleted";
    const std::string_view collectedKey = shortForm ? "icl" : "isCollected";

    // A short form whose "f" is null gets an empty farm, not DefaultFarmId, because Has counts a
    // null member as present.
    std::string farm = shortForm && Has(json, "f") ? ReadText(json, "f") : std::string(DefaultFarmId);
    TaskStatus status(ReadText(json, groupKey), ReadText(json, taskKey), ReadInt32(json, batchKey), std::move(farm));
    status.isAvailable = ReadBool(json, availableKey);
    status.isCompleted = ReadBool(json, completedKey);
    // With "ic" true and no "icl" the status reads as collected; with "icl" null it reads as not
    // collected.
    status.isCollected = Has(json, collectedKey) ? ReadBool(json, collectedKey) : status.isCompleted;
    return status;
}

Json::JsonValue TaskStatusConverter::Write(const TaskStatus* status) {
    if (status == nullptr) {
        return nullptr;
    }
    struct ValueWriter {
        Json::JsonValue& json;
        void Text(const char* key, const std::string& text) { json[key] = text; }
        void Flag(const char* key, bool flag) { json[key] = flag; }
        void Integer(const char* key, std::int32_t value) { json[key] = value; }
    };
    Json::JsonValue json = Json::JsonValue::object();
    WriteMembers(*status, ValueWriter{json});
    return json;
}

TaskStatus TaskStatusConverter::Read(const Json::JsonValue&) {
    throw NotSupportedException("TaskStatusConverter cannot read task statuses.");
}

} // namespace Corvella::Tillora

namespace Corvella::Json {

JsonValue Converter<Tillora::TaskStatus>::Write(const Tillora::TaskStatus& value) {
    return Tillora::TaskStatusConverter::Write(&value);
}

void Converter<Tillora::TaskStatus>::Read(const JsonValue& json, Tillora::TaskStatus&, const ReadOptions&) {
    // The call throws, so the target status is left untouched.
    Tillora::TaskStatusConverter::Read(json);
}

} // namespace Corvella::Json
