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
// The no-ads product's elements (resources/layouts "no_ads_button.json", "no_ads_close_banner_button.json"): the
// direct-purchase button on the farm, which shows the no-ads time left once bought, and on every level screen; the
// banner's "X" on a layer of its own just above the house banner, shown while a banner shows. Both buy through
// BuyNoAds: the purchase manager grants the product (NoAdsFeature consumes it) and this only shows its reward. The
// no-ads tooltip: its row "NoAdsTooltipAction" over the composed feature, its popup ("no_ads_tooltip_popup",
// listed as no_ads_bundle_tutorial_popup) and, once it closes, the store scrolled to the no-ads bundle.
std::unique_ptr<GameInstaller> MakeNoAdsInstaller();

} // namespace Corvella::App
