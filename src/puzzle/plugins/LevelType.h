#pragma once

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

enum class LevelType : std::int32_t {
    Main = 0,
    DailyChase = 1,
    Saga = 2,
};

// "Main", "DailyChase", "Saga", or the number for any other value.
inline std::string ToString(LevelType type) {
    switch (type) {
    case LevelType::Main:
        return "Main";
    case LevelType::DailyChase:
        return "DailyChase";
    case LevelType::Saga:
        return "Saga";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Corvella::Tillora
