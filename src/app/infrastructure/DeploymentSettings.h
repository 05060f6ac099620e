#pragma once

// The accounts of this deployment of the game: the attribution service's key and secret, the two OAuth client
// ids of the cloud project, the pre-bid app and slot ids, the default ad unit id and the key that signs the
// account service's requests. They come from a settings
// file (resources/Configs/deployment_settings.json holds placeholders) and are never written to a log:
//   {"attribution": {"apiKey": "...", "apiSecret": "..."},
//    "oauth": {"serverClientId": "...", "playGamesWebClientId": "..."},
//    "ads": {"prebidAppId": "...", "rewardedVideoSlotId": "...", "interstitialSlotId": "...",
//            "bannerSlotId": "...", "defaultInterstitialAdUnitId": "..."},
//    "account": {"signatureKey": "..."}}
// Every member is optional (a missing one is empty); a member of the wrong kind, or text that is not a JSON
// object, is refused.

#include "app/infrastructure/AdsComposition.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct DeploymentSettings {
    static constexpr const char* FileName = "Configs/deployment_settings.json";

    std::string AttributionApiKey;
    std::string AttributionApiSecret;
    std::string GoogleServerClientId;
    std::string PlayGamesWebClientId;
    AdsAccountSettings Ads;
    std::string AccountSignatureKey;

    // FormatException for a refused text.
    static DeploymentSettings Parse(std::string_view json);
    // The file's settings; a missing or refused file is logged (without its content) and gives empty settings.
    static DeploymentSettings Load(const std::filesystem::path& file, Logging::ILogger& logger);
};

} // namespace Corvella::Tillora
