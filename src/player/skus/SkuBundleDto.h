#pragma once

// The transfer form of a bundle in saved states, remote configuration and messages: {"skus": [id, amount,
// id, amount, ...]} with the 16-bit ids widened to 64 bits. Flags are not carried; an empty bundle has no
// array.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct SkuBundleDto {
    std::optional<std::vector<std::int64_t>> skus;

    bool operator==(const SkuBundleDto&) const = default;
};
CORVELLA_JSON_FIELDS(SkuBundleDto, skus)

} // namespace Corvella::Tillora
