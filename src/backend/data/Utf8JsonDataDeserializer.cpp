#include "backend/data/Utf8JsonDataDeserializer.h"

#include "framework/common/StreamUtility.h"

#include <string>

namespace Corvella::Data {

namespace {

std::any FromText(std::string text, const DataType& dataType) {
    if (dataType.IsText()) {
        return std::any(std::make_shared<std::string>(std::move(text)));
    }
    return dataType.ReadJson(text);
}

} // namespace

std::any Utf8JsonDataDeserializer::Deserialize(std::istream& stream, const DataType& dataType) {
    return FromText(StreamUtility::ReadAllText(&stream), dataType);
}

std::any Utf8JsonDataDeserializer::Deserialize(std::span<const std::uint8_t> bytes, const DataType& dataType) {
    return FromText(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), dataType);
}

} // namespace Corvella::Data
