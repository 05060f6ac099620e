#pragma once

// What the level flow reads of the daily-chase feature: its running campaign, the loader of the campaign's
// level files and what a saved daily-chase level's plugin says about its campaign.

#include <memory>
#include <string>

namespace Corvella::Tillora {

// One running daily-chase campaign.
class IDailyChaseCampaign {
public:
    virtual ~IDailyChaseCampaign() = default;
    // The campaign's level file has been downloaded.
    virtual bool IsLevelDataLoaded() const = 0;
    // The name of the campaign's level file, as the level loader knows it.
    virtual std::string LevelFileName() const = 0;
};

class IDailyChaseFeature {
public:
    virtual ~IDailyChaseFeature() = default;
    // The current campaign; false and null when none runs.
    virtual bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const = 0;
};

class IDailyChaseLevelLoader {
public:
    virtual ~IDailyChaseLevelLoader() = default;
    // The text of the level file `name` (a JSON level record, possibly led by a byte-order mark); false when
    // the loader has none.
    virtual bool TryGetDailyChaseLevelJson(const std::string& name, std::string& text) = 0;
};

// What the level flow asks of a level's "DailyChase" plugin, which implements it beside its plugin base.
class IDailyChaseLevelPlugin {
public:
    virtual ~IDailyChaseLevelPlugin() = default;
    // The campaign the plugin was made or restored with is the one running now.
    virtual bool IsCampaignActive() const = 0;
};

} // namespace Corvella::Tillora
