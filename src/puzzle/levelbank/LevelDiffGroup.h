#pragma once

#include <cstdint>

namespace Corvella::LevelBank::DiffConfig {

enum class LevelDiffGroup : std::int32_t { A = 0, B = 1, C = 2 };

// Chooses the difficulty group, and so the difficulty file, of a player's levels.
class ILevelDiffConfig {
public:
    virtual ~ILevelDiffConfig() = default;
    virtual LevelDiffGroup GetDiffGroup() const = 0;
};

} // namespace Corvella::LevelBank::DiffConfig
