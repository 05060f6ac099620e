#pragma once

// The application's object serializer over the field-based JSON flavour: members are named as the record's
// fields, members missing from the text keep their defaults, members the record lacks are ignored, and the
// text is written compactly. Media type "application/json". One shared instance serves the whole process;
// it holds no state and may be used from any thread.

#include "framework/platform/IObjectSerializer.h"

#include "framework/json/JsonFields.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvella {

class JsonObjectSerializer final : public IMediaObjectSerializer {
public:
    // The record through which a top-level JSON array is read: the array becomes its member "array".
    template <typename T> struct ArrayProxy {
        T array{};
        CORVELLA_JSON_FRIEND_FIELDS(ArrayProxy, array)
    };

    static JsonObjectSerializer& Instance();

    const std::string& MediaType() const override;

    // The value's JSON text (arrays are written as they are, without a wrapping object).
    template <typename T> std::string Serialize(const T& value) const { return Json::FieldBased::ToJson(value); }

    // A new T read from the JSON text; the text null gives the default of T. A list type (std::vector) is read
    // as the member "array" of a wrapping record. Malformed text fails with FormatException.
    template <typename T> T Deserialize(std::string_view json) const {
        if constexpr (IsList<T>::value) {
            // The text is parsed on its own before it is wrapped, so that it can only ever be the array's
            // value and never add members to the wrapper.
            Json::JsonValue wrapper = Json::JsonValue::object();
            wrapper["array"] = DeserializeValue(json);
            return Json::FieldBased::FromJsonValue<ArrayProxy<T>>(wrapper).array;
        } else {
            return Json::FieldBased::FromJsonValue<T>(DeserializeValue(json));
        }
    }

    std::string SerializeValue(const Json::JsonValue& value) const override;
    Json::JsonValue DeserializeValue(std::string_view text) const override;

private:
    template <typename T> struct IsList : std::false_type {};
    template <typename T, typename A> struct IsList<std::vector<T, A>> : std::true_type {};
};

} // namespace Corvella
