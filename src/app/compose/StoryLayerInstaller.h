#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The story layer (StoryLayerInstaller.cpp). With the level services: the scene links of the game's story context
// (the player, the inventory, the active farm, the camera of the farm on screen, found again on every move),
// registered with the root as GameStoryLinks for the farm's task services, and that camera registered as
// Tillora::PinchZoomStoryCamera. Once the popups stand under the UI root: the story layer over the farm (GameStory,
// whose novel and characters are the root's scene components), the story commands registered on the farm's story
// context (the farm's in-game tutorials connected, the stand-in in-app messages, the remote settings and segments,
// the notifications, the farm switch, the next level's download, the lobby's play, the save pushed), and the farm's
// task services attached to its novel. A farm without task services has no story layer.
std::unique_ptr<GameInstaller> MakeStoryLayerInstaller();

} // namespace Corvella::App
