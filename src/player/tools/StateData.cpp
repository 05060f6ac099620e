/*
 * Reads a farm object's state from JSON through a constructor and writes it back through a
 * converter. Reading checks the type of a member before taking its value, and a failure leaves by
 * exception, so no half-read state reaches the caller. The Converter specialization at the end
 * passes the generic record mapping on to StateDataJsonConverter, whose read side throws.
 */
#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonCodec.h"

#include <limits>

namespace Corvella::TilloraShared::Objects {

namespace {

// Does not return, so the checks below need no else: the line after a call runs only for a value
// that passed. The message names the value's JSON type, not the value itself.
[[noreturn]] void ThrowMember(const char* key, const char* expected, const Json::JsonValue& value) {
    throw FormatException(std::string("Unable to read state member '") + key + "': expected " + expected +
                          " but found " + value.type_name() + ".");
}

} // namespace

StateData::StateData(const Json::JsonValue& node) {
    if (!node.is_object()) {
        throw FormatException(std::string("Unable to read a farm object state: expected an object but found ") +
                              node.type_name() + ".");
    }
    if (const auto id = node.find("objId"); id != node.end() && !id->is_null()) {
        if (!id->is_string()) {
            ThrowMember("objId", "a string", *id);
        }
        objId = id->get<std::string>();
    }
    if (const auto state = node.find("stateId"); state != node.end() && !state->is_null()) {
        if (!state->is_number_integer()) {
            ThrowMember("stateId", "a 32-bit integer", *state);
        }
        // An unsigned value is compared as unsigned, because 18446744073709551615 read as a signed
        // 64-bit number would become -1 and pass. 3000000000 is above 2147483647 and is refused,
        // so the cast below cannot change the number.
        const bool inRange = state->is_number_unsigned()
                                 ? state->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                 : state->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                       state->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!inRange) {
            ThrowMember("stateId", "a 32-bit integer", *state);
        }
        stateId = static_cast<std::int32_t>(state->get<std::int64_t>());
    }
}

Json::JsonValue StateData::StateDataJsonConverter::Write(const StateData* value) {
    if (value == nullptr) {
        return nullptr;
    }
    Json::JsonValue json = Json::JsonValue::object();
    // An empty id and a zero state are written too; the JSON constructor reads them back as the
    // same values.
    json["objId"] = value->objId;
    json["stateId"] = value->stateId;
    return json;
}

StateData StateData::StateDataJsonConverter::Read(const Json::JsonValue&) {
    throw NotSupportedException("StateDataJsonConverter cannot read farm object states.");
}

} // namespace Corvella::TilloraShared::Objects

namespace Corvella::Json {

JsonValue Converter<TilloraShared::Objects::StateData>::Write(const TilloraShared::Objects::StateData& value) {
    return TilloraShared::Objects::StateData::StateDataJsonConverter::Write(&value);
}

void Converter<TilloraShared::Objects::StateData>::Read(const JsonValue& json, TilloraShared::Objects::StateData&,
                                                        const ReadOptions&) {
    // Throws before the target state is touched, so the caller's object keeps its values.
    TilloraShared::Objects::StateData::StateDataJsonConverter::Read(json);
}

} // namespace Corvella::Json
