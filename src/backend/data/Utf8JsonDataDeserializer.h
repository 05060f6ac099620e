#pragma once

// The JSON deserializer of data sets: the whole input decoded as UTF-8 text; the text type gets the text
// itself, any other type is read from the text by its field table (members named as the record's fields,
// absent members keep their defaults). The text "null" gives a null record; malformed JSON fails with
// FormatException.

#include "backend/data/DataType.h"

#include <any>
#include <cstdint>
#include <istream>
#include <span>

namespace Corvella::Data {

struct Utf8JsonDataDeserializer {
    static std::any Deserialize(std::istream& stream, const DataType& dataType);
    static std::any Deserialize(std::span<const std::uint8_t> bytes, const DataType& dataType);
};

} // namespace Corvella::Data
