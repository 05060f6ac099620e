#pragma once

// One gift of the player as the gifts database holds it (gifts/<uid>/<giftId>); guid is filled from the node
// key. The reward is the economy's bundle record ({"skus": [id, amount, ...]}) kept as raw JSON here, since
// the bundle types live above this layer; the gifts feature reads it as its bundle record. Times are Unix
// seconds.

#include "framework/json/JsonFields.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Cloud {

enum class GiftType : std::int32_t {
    Unknown = 0,
    InviteBonus = 1,
    DeeplinkGift = 2,
};

struct GiftDto {
    std::optional<std::string> guid;
    std::optional<std::string> text;
    std::optional<std::string> locText;
    std::optional<std::string> iconUrl;
    GiftType giftType = GiftType::Unknown;
    Json::JsonValue reward;
    std::int64_t createdAt = 0;
    std::int64_t expiresAt = 0;
    std::optional<std::string> source;
};
CORVELLA_JSON_FIELDS(GiftDto, guid, text, locText, iconUrl, giftType, reward, createdAt, expiresAt, source)

} // namespace Corvella::Cloud
