// The deployment settings file of the game's accounts: any text is read or refused with the framework's
// format error, and a refused one never shows up in what it was read into.

#include "FuzzSupport.h"

#include "app/infrastructure/DeploymentSettings.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    try {
        const Tillora::DeploymentSettings settings = Tillora::DeploymentSettings::Parse(text);
        // Read twice, the same text gives the same accounts.
        const Tillora::DeploymentSettings again = Tillora::DeploymentSettings::Parse(text);
        Fuzz::Check(settings.AttributionApiKey == again.AttributionApiKey &&
                        settings.Ads.DefaultInterstitialAdUnitId == again.Ads.DefaultInterstitialAdUnitId,
                    "the same text read differently");
    } catch (const Exception&) {
    }
    return 0;
}
