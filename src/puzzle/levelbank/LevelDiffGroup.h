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

// A group fixed when it is made. A read that runs on a worker thread is given the group its caller's
// configuration chose at the call, since that configuration reads the player's state, which belongs to the
// caller's thread.
class FixedLevelDiffConfig final : public ILevelDiffConfig {
public:
    explicit FixedLevelDiffConfig(LevelDiffGroup group) : group_(group) {}
    LevelDiffGroup GetDiffGroup() const override { return group_; }

private:
    LevelDiffGroup group_;
};

} // namespace Corvella::LevelBank::DiffConfig
