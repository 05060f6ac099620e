#pragma once

// The object serializer interface: values of any mapped type to text and back. Values travel through the
// parsed JSON form (Json::JsonValue), with the field tables of framework/json doing the mapping, so that
// the serializer can be chosen at run time (for example injected into an HTTP client).

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include <string>
#include <string_view>

namespace Corvella {

class IObjectSerializer {
public:
    virtual ~IObjectSerializer() = default;

    // The value written as text.
    template <typename T> std::string Serialize(const T& value) const {
        return SerializeValue(Json::FieldBased::ToJsonValue(value));
    }

    // A new T read from the text; when the text holds nothing (null) the default of T. Malformed text and
    // values of the wrong JSON type fail with FormatException.
    template <typename T> T Deserialize(std::string_view text) const {
        return Json::FieldBased::FromJsonValue<T>(DeserializeValue(text));
    }

    // The type-erased forms the templates build on.
    virtual std::string SerializeValue(const Json::JsonValue& value) const = 0;
    virtual Json::JsonValue DeserializeValue(std::string_view text) const = 0;
};

// An object serializer that names the media type of its text, so that HTTP bodies can be labelled.
class IMediaObjectSerializer : public IObjectSerializer {
public:
    virtual const std::string& MediaType() const = 0;
};

} // namespace Corvella
