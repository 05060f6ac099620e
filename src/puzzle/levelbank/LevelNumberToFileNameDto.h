#pragma once

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::LevelBank::Chunks {

// A level's entry of a difficulty file: its inner number in the pack and the name of its record inside the
// chunk's "custom.bytes". Product records add their rules to it (derive and map the base fields first).
struct LevelNumberToFileNameDto {
    std::int32_t id = 0;
    std::optional<std::string> custom;
};
CORVELLA_JSON_FIELDS(LevelNumberToFileNameDto, id, custom)

} // namespace Corvella::LevelBank::Chunks
