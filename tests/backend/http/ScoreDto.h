#pragma once

// A small typed body of the tests, and the framework's JSON serializer as the typed operations take it.

#include "framework/json/JsonFields.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Http {

struct ScoreDto {
    std::string name;
    std::int32_t count = 0;
};
CORVELLA_JSON_FIELDS(ScoreDto, name, count)

} // namespace Corvella::Http

namespace Corvella::Testing {

inline std::shared_ptr<const IObjectSerializer> Json() {
    return std::shared_ptr<const IObjectSerializer>(std::shared_ptr<const IObjectSerializer>{},
                                                    &JsonObjectSerializer::Instance());
}

} // namespace Corvella::Testing
