#pragma once

// The record type a caller asks a data provider for, as a value the provider can pass to its deserializer:
// the type's identity, its tag, and how to read it from JSON. Results travel as std::any holding a
// std::shared_ptr<T> (empty for a null record).
//
// Two types are special: DataBytes (std::vector<std::uint8_t>) asks for the raw bytes of the data set and
// std::string for its text, undecoded.

#include "backend/data/StructuredData.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Corvella::Data {

using DataBytes = std::vector<std::uint8_t>;

namespace Detail {

template <typename T> struct IsJsonReadable {
    static constexpr bool value = Json::JsonRecord<T> || Json::Detail::HasConverter<T> || std::is_arithmetic_v<T> ||
                                  std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                  std::is_same_v<T, Json::JsonValue>;
};
template <typename T, typename A> struct IsJsonReadable<std::vector<T, A>> : IsJsonReadable<T> {};
template <typename T> struct IsJsonReadable<std::optional<T>> : IsJsonReadable<T> {};

} // namespace Detail

class DataType {
public:
    using JsonReader = std::any (*)(std::string_view text);

    template <typename T> static const DataType& Of() {
        static const DataType type(typeid(T), TypeNames::ShortName(typeid(T)), StructuredDataUtility::GetTag<T>(),
                                   std::is_same_v<T, DataBytes>, std::is_same_v<T, std::string>, &ReadJsonAs<T>);
        return type;
    }

    std::type_index Type() const noexcept { return type_; }
    // The type's simple name, as errors show it.
    const std::string& Name() const noexcept { return name_; }
    // StructuredDataUtility::GetTag of the type.
    const std::string& Tag() const noexcept { return tag_; }
    bool IsBytes() const noexcept { return isBytes_; }
    bool IsText() const noexcept { return isText_; }

    // A new record read from JSON text: members as the record's fields, absent members keep their defaults;
    // the text "null" gives a null record. FormatException for malformed text.
    std::any ReadJson(std::string_view text) const { return reader_(text); }

private:
    DataType(std::type_index type, std::string name, std::string tag, bool isBytes, bool isText, JsonReader reader)
        : type_(type), name_(std::move(name)), tag_(std::move(tag)), isBytes_(isBytes), isText_(isText),
          reader_(reader) {}

    template <typename T> static std::any ReadJsonAs(std::string_view text) {
        if constexpr (!Detail::IsJsonReadable<T>::value) {
            static_cast<void>(text);
            throw NotSupportedException("The type " + TypeNames::ShortName(typeid(T)) + " cannot be read from JSON.");
        } else {
            return ReadJsonValue<T>(text);
        }
    }

    template <typename T> static std::any ReadJsonValue(std::string_view text) {
        auto value = Json::FieldBased::FromJsonOrNone<T>(text);
        if (!value) {
            return std::any(std::shared_ptr<T>());
        }
        return std::any(std::make_shared<T>(std::move(*value)));
    }

    std::type_index type_;
    std::string name_;
    std::string tag_;
    bool isBytes_;
    bool isText_;
    JsonReader reader_;
};

// The record held by a provider's result; InvalidCastException when it holds another type.
struct DataResults {
    template <typename T> static std::shared_ptr<T> Cast(const std::any& value);
    [[noreturn]] static void ThrowTypeMismatch(const std::any& value, const DataType& expected);
};

template <typename T> std::shared_ptr<T> DataResults::Cast(const std::any& value) {
    if (!value.has_value()) {
        return nullptr;
    }
    if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&value)) {
        return *typed;
    }
    ThrowTypeMismatch(value, DataType::Of<T>());
}

} // namespace Corvella::Data
