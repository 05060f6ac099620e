#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The story layer and its commands (StoryInstaller.cpp): the scene links of the game's story context (the player,
// the inventory, the active farm, the story camera over the farm's), made with the services for the farm's task
// services, and once the screens are built the story layer over the farm (GameStory, from
// resources/layouts/story_layer.json) with its own popup manager; the scene, popup, farm and economy commands
// registered on the story context, and the task rules and tutorials running their stories on the layer. Registers
// GameStoryLinks, the story camera (PinchZoomStoryCamera) and GameStory.
std::unique_ptr<GameInstaller> MakeStoryInstaller();

} // namespace Corvella::App
