/*
 * Raises read errors with an empty path, which WithPathSegment extends from the inside out until
 * ThrowFormat turns path and message into a FormatException; floats are written by way of their
 * decimal text.
 */
#include "framework/json/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Corvella::Json::Detail {

void TypeError(const char* expected, const JsonValue& json) {
    throw JsonReadError{{}, std::string("expected ") + expected + " but found " + json.type_name()};
}

void RangeError(const char* typeName, const JsonValue& json) {
    throw JsonReadError{{}, "the number " + json.dump() + " does not fit in " + typeName};
}

void NotAnInteger(const char* typeName, const JsonValue& json) {
    throw JsonReadError{{}, "expected " + std::string(typeName) + " but found " + json.dump()};
}

double ShortestAsDouble(float value) {
    char buffer[64];
    // The float overload yields the fewest digits that identify the float. Plain widening of 0.1f
    // would give 0.10000000149011612 instead of 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double asDouble = static_cast<double>(value);
    std::from_chars(buffer, result.ptr, asDouble);
    return asDouble;
}

JsonValue WriteFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return ShortestAsDouble(value);
}

void ThrowFormat(const JsonReadError& error) {
    if (error.path.empty()) {
        throw FormatException("Unable to read JSON: " + error.message + ".");
    }
    // Only a leading dot is dropped: ".level.x" becomes "level.x", while "[2].x" from a top-level
    // array stays whole.
    const std::string path = error.path.front() == '.' ? error.path.substr(1) : error.path;
    throw FormatException("Unable to read JSON member '" + path + "': " + error.message + ".");
}

} // namespace Corvella::Json::Detail
