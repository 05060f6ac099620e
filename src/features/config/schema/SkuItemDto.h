#pragma once

// One SKU item of a configuration record: `s` the SKU id, `a` the amount. Read from either form the
// configuration uses, an object {"s": id, "a": amount} or one pair of the bundle's flat array [id, amount];
// always written as the object.

#include "player/skus/SkuItem.h"

#include "framework/json/JsonCodec.h"

#include <cstdint>
#include <optional>

namespace Corvella::Tillora {

struct SkuItemDto {
    std::int64_t s = 0;
    std::int64_t a = 0;

    // The item, or none when the id is outside 1 to 65535 (the rule the bundle's transfer form keeps).
    std::optional<SkuItem> ToSkuItem() const;

    bool operator==(const SkuItemDto&) const = default;
};

} // namespace Corvella::Tillora

template <> struct Corvella::Json::Converter<Corvella::Tillora::SkuItemDto> {
    static JsonValue Write(const Corvella::Tillora::SkuItemDto& value);
    static void Read(const JsonValue& json, Corvella::Tillora::SkuItemDto& value, const ReadOptions& options);
};
