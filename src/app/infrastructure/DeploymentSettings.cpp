/*
 * Reads the deployment's accounts from JSON text into a plain struct. Parse checks the root, then
 * fetches each section once and copies its members; Load wraps Parse with the file handling and
 * the logging. Absent parts leave their fields empty, while a part of the wrong kind throws and no
 * partly filled settings come back.
 */
#include "app/infrastructure/DeploymentSettings.h"

#include "app/infrastructure/SettingsFile.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora {
namespace {

// Null stands for a section that is absent or JSON null, and Read accepts it, so callers need no
// check. The pointer leads into `root`, which must stay alive while it is used.
const nlohmann::json* Section(const nlohmann::json& root, const char* name) {
    const auto found = root.find(name);
    if (found == root.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_object()) {
        throw FormatException(std::string("The deployment setting \"") + name + "\" is not an object.");
    }
    return &*found;
}

// `value` is written only when a text is found; otherwise it keeps what it held.
void Read(const nlohmann::json* section, const char* name, std::string& value) {
    if (!section) {
        return;
    }
    const auto found = section->find(name);
    if (found == section->end() || found->is_null()) {
        return;
    }
    if (!found->is_string()) {
        // The message names the member but not its content, because the account values must stay
        // out of the log.
        throw FormatException(std::string("The deployment setting \"") + name + "\" is not a text.");
    }
    value = found->get<std::string>();
}

} // namespace

DeploymentSettings DeploymentSettings::Parse(std::string_view json) {
    // The last argument turns the parser's exceptions off: malformed text gives a discarded value,
    // which the next check refuses together with valid JSON of another kind, such as "[]".
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw FormatException("The deployment settings are not a JSON object.");
    }
    DeploymentSettings settings;
    const nlohmann::json* attribution = Section(root, "attribution");
    Read(attribution, "apiKey", settings.AttributionApiKey);
    Read(attribution, "apiSecret", settings.AttributionApiSecret);
    const nlohmann::json* oauth = Section(root, "oauth");
    Read(oauth, "serverClientId", settings.GoogleServerClientId);
    Read(oauth, "playGamesWebClientId", settings.PlayGamesWebClientId);
    const nlohmann::json* ads = Section(root, "ads");
    Read(ads, "prebidAppId", settings.Ads.PrebidAppId);
    Read(ads, "rewardedVideoSlotId", settings.Ads.RewardedVideoPrebidSlotId);
    Read(ads, "interstitialSlotId", settings.Ads.InterstitialPrebidSlotId);
    Read(ads, "bannerSlotId", settings.Ads.BannerPrebidSlotId);
    Read(ads, "defaultInterstitialAdUnitId", settings.Ads.DefaultInterstitialAdUnitId);
    Read(Section(root, "account"), "signatureKey", settings.AccountSignatureKey);
    return settings;
}

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file, Logging::ILogger& logger) {
    // Both messages take the file's path, and the second also the error, so the text of a
    // FormatException from Parse has to be fit for a log.
    return LoadSettingsFile<DeploymentSettings>(file, logger,
                                                "Deployment settings {File} not found; the accounts stay empty",
                                                "Deployment settings {File} refused: {Error}; the accounts stay empty",
                                                [](const std::string& text) { return Parse(text); });
}

} // namespace Corvella::Tillora
