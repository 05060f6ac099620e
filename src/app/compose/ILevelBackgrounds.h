#pragma once

// The level backgrounds as the game's parts reach them (LevelBackgroundsInstaller): the shipped picture the game
// manager holds for the coming level.
//
// Main thread only.

#include <memory>

namespace Corvella::App {

struct GameBackgroundPicture;

class ILevelBackgrounds {
public:
    virtual ~ILevelBackgrounds() = default;

    // The shipped picture of the coming level (its name and colour), or none.
    virtual const GameBackgroundPicture* LevelPicture() const = 0;
};

// The level backgrounds the living root holds, or null (also without a root).
std::shared_ptr<ILevelBackgrounds> FindLevelBackgrounds();

} // namespace Corvella::App
