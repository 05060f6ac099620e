#pragma once

// The base of the records read from data providers by tag, and the rule that gives a record type its tag.
//
// Tag of a record type T (StructuredDataUtility::GetTag<T>()):
// 1. T declares `static constexpr StructuredDataAttribute DataAttribute{"tag"}` with a non-empty tag: that tag.
// 2. T declares a text constant `FileName`: that text.
// 3. Otherwise T's simple name without its namespaces, less a trailing "Config" (tried first) or "Data":
//    "ShopConfig" -> "Shop", "LevelData" -> "Level", "ConfigData" -> "Config", "Config" -> "".
//
//   struct SkuCostConfig : Data::StructuredData {
//       static constexpr Data::StructuredDataAttribute DataAttribute{"costs"};
//       std::optional<std::vector<SkuCostDto>> costsArray;
//   };
//   CORVELLA_JSON_DERIVED_FIELDS(SkuCostConfig, Data::StructuredData, costsArray)

#include "framework/common/TypeNames.h"
#include "framework/json/JsonFields.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Corvella::Data {

struct StructuredDataAttribute {
    std::string_view Tag;
};

struct StructuredData {
    std::int32_t vf = 0;
    std::string vh;
    std::int64_t ts = 0;
};
CORVELLA_JSON_FIELDS(StructuredData, vf, vh, ts)

template <typename T>
concept HasStructuredDataAttribute = requires {
    { T::DataAttribute } -> std::convertible_to<StructuredDataAttribute>;
};

template <typename T>
concept HasFileNameConstant = requires {
    { T::FileName } -> std::convertible_to<std::string_view>;
};

struct StructuredDataUtility {
    // Step 3 of the rule: the simple name with one ending removed.
    static std::string TagFromTypeName(std::string_view simpleName);

    template <typename T> static std::string GetTag() {
        if constexpr (HasStructuredDataAttribute<T>) {
            const StructuredDataAttribute attribute = T::DataAttribute;
            if (!attribute.Tag.empty()) {
                return std::string(attribute.Tag);
            }
        }
        if constexpr (HasFileNameConstant<T>) {
            return std::string(std::string_view(T::FileName));
        }
        return TagFromTypeName(TypeNames::ShortName(typeid(T)));
    }
};

} // namespace Corvella::Data
