#pragma once

// How the application sets up the daily chase: the framework's feature options (content key "DailyChase"; the
// tag, empty here, is "DailyChase"), the level folder and the tutorial level's file name, and the level loader's
// own options (its salt, waits, preferences and built-in files).

#include "events/dailychase/DailyChaseLevelLoader.h"
#include "features/framework/AbstractFeature.h"

#include <string>

namespace Corvella::Tillora {

struct DailyChaseOptions : Features::FeatureOptions {
    // Empty: "/DailyChase/{lang}".
    std::string LevelsUrl;
    // Empty: "1".
    std::string TutorialLevelName;
    // Its LevelsPath is LevelsUrl.
    DailyChaseLevelLoaderOptions Loader;
};

} // namespace Corvella::Tillora
