#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The no-ads side (NoAdsInstaller.cpp): hands the feature composition the low-eCPM video offers
// (LowEcpmRV::LowEcpmRVFeature over the framework context, with its events and the game's immediate save, so the
// offer's advance and both rewards reach the save file before any reward popup), and once the screens are
// presented registers the composed offers with the root as Tillora::LowEcpmRVFeature, the seam the screens that
// offer videos ask for. The offers have no in-app messages yet (no presenter of the offer's two choices): while
// they have none, no screen takes them in place of its video.
std::unique_ptr<GameInstaller> MakeNoAdsInstaller();

} // namespace Corvella::App
