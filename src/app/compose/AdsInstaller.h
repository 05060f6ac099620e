#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The ads (AdsInstaller.cpp): the ad view factory the ads provider is built with (the services step hands the
// service composition a factory that stands for it until the screens stand; until then, and after the game,
// every format gets no view), made under the UI root above the popups from its templates (resources/layouts
// "ad_dismissible_view.json" and "ad_spinner_view.json": the spinner under a full-screen ad, the dismissible
// frame of the custom formats) and, in test builds (the game's debug flag), the adapter's provider debug view on
// the same root, over the provider the root holds: its "D" opens the console of every unit, whose format buttons
// present an ad at "DebugConsole", in the lobby and in a level alike. A missing or damaged template is logged and
// the formats get no view. It hands the feature composition the game's immediate save (the ads feature writes a
// paid video's grant, count and cap book at once) and the task video prices (TasksRvCostFeature), and once the
// screens are presented registers the composed ads feature with the root as Tillora::IRewardedVideoAds.
std::unique_ptr<GameInstaller> MakeAdsInstaller();

} // namespace Corvella::App
