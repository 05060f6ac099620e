/*
 * Converts one SKU item between JSON and its record, and the record into a SkuItem. Read takes
 * both numbers as 64-bit values without judging them; the id range is applied in ToSkuItem, so a
 * bad id shows up there as an empty result, not as a read error.
 */
#include "features/config/schema/SkuItemDto.h"

#include <limits>
#include <string>

namespace Corvella::Tillora {

std::optional<SkuItem> SkuItemDto::ToSkuItem() const {
    // Tested before the narrowing cast, which would otherwise turn 65537 into id 1.
    if (s < 1 || s > std::numeric_limits<std::uint16_t>::max()) {
        return std::nullopt;
    }
    return SkuItem(static_cast<std::uint16_t>(s), a);
}

} // namespace Corvella::Tillora

namespace Corvella::Json {

JsonValue Converter<Tillora::SkuItemDto>::Write(const Tillora::SkuItemDto& value) {
    JsonValue json = JsonValue::object();
    json["s"] = value.s;
    json["a"] = value.a;
    return json;
}

void Converter<Tillora::SkuItemDto>::Read(const JsonValue& json, Tillora::SkuItemDto& value,
                                          const ReadOptions& options) {
    if (json.is_null() && options.nullKeepsValues) {
        return;
    }
    // [7, 50] gives s = 7 and a = 50; another length throws before either field changes.
    if (json.is_array()) {
        if (json.size() != 2) {
            throw JsonReadError{
                {}, "expected an SKU id and an amount but found " + std::to_string(json.size()) + " values"};
        }
        Detail::WithPathSegment(Detail::IndexSegment(0), [&] { Detail::ReadValue(json[0], value.s, options); });
        Detail::WithPathSegment(Detail::IndexSegment(1), [&] { Detail::ReadValue(json[1], value.a, options); });
        return;
    }
    if (!json.is_object()) {
        Detail::TypeError("an object or an array", json);
    }
    // A missing key leaves its field as it was: {"s": 7} read into a fresh record keeps a = 0.
    if (const auto it = json.find("s"); it != json.end()) {
        Detail::WithPathSegment(Detail::MemberSegment("s"), [&] { Detail::ReadValue(*it, value.s, options); });
    }
    if (const auto it = json.find("a"); it != json.end()) {
        Detail::WithPathSegment(Detail::MemberSegment("a"), [&] { Detail::ReadValue(*it, value.a, options); });
    }
}

} // namespace Corvella::Json
