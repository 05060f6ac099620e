#pragma once

// The root's scene settings: the application configuration of the build, the save cool-down, the
// connectivity probe's host, the fallback-font lists and the forcing flags.

#include "backend/config/FixedAppConfig.h"
#include "farm/data/IFarmDataSet.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

// The build's application configuration asset.
using AMAppConfig = FixedAppConfig::Settings;

struct AMSettings {
    AMAppConfig Config;
    // Seconds between two local saves of a changed player; a negative value means 1 second, 0 saves on every
    // late frame after a change.
    float SaveCooldown = 1.0f;
    // The connectivity probe's host ("http://host:port"), asked for "/generate_204" every 15 seconds;
    // empty: no probe address.
    std::string ConnectivityProbeHost;
    // The built-in farm data collection.
    std::shared_ptr<Tillora::IFarmDataSet> DefaultFarmsData;
    // The fallback fonts of the languages the game's fonts lack: language codes and font references, paired by
    // index (the service composition's font step pairs them); both empty: the game's built-in lists.
    std::vector<std::string> FallbackFontLanguageCodes;
    std::vector<std::string> FallbackFontReferences;
    bool ForceDegradedMode = false;
    bool ForceAdsEnabled = false;
    bool ForceOutOfContent = false;
};

} // namespace Corvella::App
