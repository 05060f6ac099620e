#pragma once

// The farm's in-game tutorials as the story layer reaches them (FarmTutorialsInstaller).
//
// Main thread only.

namespace Corvella::Story {
struct StoryCommandServices;
}

namespace Corvella::App {

class IFarmTutorials {
public:
    virtual ~IFarmTutorials() = default;

    // The farm's in-game tutorial controller into the story commands (and so the game manager): the farm's
    // strategies are registered on it and it starts, once per controller; the lifted tutorial objects draw above
    // everything.
    virtual void Connect(Story::StoryCommandServices& services) = 0;
};

} // namespace Corvella::App
