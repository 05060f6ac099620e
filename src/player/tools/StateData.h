#pragma once

// The state a farm object shows: the object's id and the state's number. Kept in the profile's save object
// as {"objId": <text>, "stateId": <number>}, written by StateDataJsonConverter.

#include "framework/json/JsonText.h"

#include <cstdint>
#include <string>

namespace Corvella::Json {
struct ReadOptions;
template <typename T> struct Converter;
} // namespace Corvella::Json

namespace Corvella::TilloraShared::Objects {

class StateData {
public:
    StateData() = default;
    StateData(std::string objId, std::int32_t stateId) : objId(std::move(objId)), stateId(stateId) {}
    // From a JSON object: objId from "objId" read as text (missing or null: empty), stateId from "stateId"
    // read as a 32-bit integer (missing or null: 0). FormatException for other types and non-objects.
    explicit StateData(const Json::JsonValue& node);

    std::string objId;
    std::int32_t stateId = 0;

    bool operator==(const StateData&) const = default;

    // Writes farm-object states; it cannot read (the profile reads them with the JSON constructor).
    class StateDataJsonConverter {
    public:
        bool CanRead() const noexcept { return false; }
        // JSON null for no record.
        static Json::JsonValue Write(const StateData* value);
        // NotSupportedException.
        [[noreturn]] static StateData Read(const Json::JsonValue& json);
    };
};

} // namespace Corvella::TilloraShared::Objects

namespace Corvella::Tillora {
// The game's code names the state in its own namespace.
using TilloraShared::Objects::StateData;
} // namespace Corvella::Tillora

// The record mapping writes states through the converter (and refuses to read them); defined in StateData.cpp.
template <> struct Corvella::Json::Converter<Corvella::TilloraShared::Objects::StateData> {
    static JsonValue Write(const Corvella::TilloraShared::Objects::StateData& value);
    static void Read(const JsonValue& json, Corvella::TilloraShared::Objects::StateData& value,
                     const ReadOptions& options);
};
