#pragma once

#include <memory>

namespace Corvella::Tillora {
class IFlyingGiftController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameInstall;
class GameInstaller;

// The level's gifts (GiftsInstaller.cpp): the install gift's reward owed at start-up (InstallGiftRewardAction on
// "AppLoaded", over the composed install-gift feature, its payment saved at once and then presented by the reward
// popup); on each level screen the flying gift over the video gift's balloon and x2 popup and the install gift,
// handed the level HUD's RunFlyingGift; the x2 and install popups.
std::unique_ptr<GameInstaller> MakeGiftsInstaller();

// The farm screen's video gift: the x2 source over the composed video gift, asked as outside a level.
std::shared_ptr<Tillora::IFlyingGiftController> MakeFarmVideoGiftSource(GameInstall& install);

} // namespace Corvella::App
