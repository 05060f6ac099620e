#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The daily chase (DailyChaseInstaller.cpp): the content its feature's key names ("DailyChase") listed in the
// addressable catalogue over the built-in tutorial level; its feature's level loader given the engine's stored
// preferences and the built-in level files of the shipped folder ("dailychase/en", the offline answer); once the
// features are composed, the feature's loader handed to the level controller, the feature to the level loader and the
// level plugins (the game's registry, as Tillora::IDailyChaseFeature), and to every level's word game as its
// daily-chase feature and rewards. The level's hive opens the free-bees popup ("bees_for_rv_popup"): its video (or
// the low-eCPM offer in its place), then the bees unlocked by the loaded level's chase plugin and the level saved.
std::unique_ptr<GameInstaller> MakeDailyChaseInstaller();

} // namespace Corvella::App
