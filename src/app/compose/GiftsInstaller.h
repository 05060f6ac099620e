#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level's gifts (GiftsInstaller.cpp): the install gift's reward owed at start-up (InstallGiftRewardAction on
// "AppLoaded", over the composed install-gift feature, its payment saved at once and then presented by the reward
// popup).
std::unique_ptr<GameInstaller> MakeGiftsInstaller();

} // namespace Corvella::App
