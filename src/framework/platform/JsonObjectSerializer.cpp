#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella {

JsonObjectSerializer& JsonObjectSerializer::Instance() {
    static JsonObjectSerializer instance;
    return instance;
}

const std::string& JsonObjectSerializer::MediaType() const {
    static const std::string mediaType = "application/json";
    return mediaType;
}

std::string JsonObjectSerializer::SerializeValue(const Json::JsonValue& value) const {
    return Json::JsonText::Write(value);
}

Json::JsonValue JsonObjectSerializer::DeserializeValue(std::string_view text) const {
    return Json::JsonText::Parse(text);
}

} // namespace Corvella
