#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The no-ads side (NoAdsInstaller.cpp): hands the feature composition the low-eCPM video offers
// (LowEcpmRV::LowEcpmRVFeature over the framework context, with its events and the game's immediate save, so the
// offer's advance and both rewards reach the save file before any reward popup), whose in-app messages are the
// running campaign's items: "Try <game>" with "Get the app" and "Close" in the popup of resources/layouts
// "install_offer_popup.json". Once the screens are presented it registers the composed offers with the root as
// Tillora::LowEcpmRVFeature, which the screens that offer videos ask through GameLowEcpmRVOffers.
std::unique_ptr<GameInstaller> MakeNoAdsInstaller();

} // namespace Corvella::App
