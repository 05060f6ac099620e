#pragma once

// What the level plugins use of the in-level events, the store's VIP and tile features, the farm switch and
// the pre-level boosters of the level screen.

#include "player/skus/SkuId.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IBonusWordsCampaign {
public:
    virtual ~IBonusWordsCampaign() = default;
    // Adds the texts to the campaign's set of found words.
    virtual void ResetBonusWords(const std::vector<std::string>& words) = 0;
    // Counted once, while the campaign runs.
    virtual void AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) = 0;
    virtual void BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel> funnel) = 0;
    virtual void ClearFoundBonusWords() = 0;
};

class IBonusWordsFeature {
public:
    virtual ~IBonusWordsFeature() = default;
    virtual bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const = 0;
    // A funnel with the source, the trigger and the feature's analytics tag as type.
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const = 0;
};

class ISeasonalQuestFeature {
public:
    virtual ~ISeasonalQuestFeature() = default;
    // True with the collected item count while the feature runs an active quest; otherwise false and 0.
    virtual bool TryGetCollectedItemsCount(std::int32_t& count) const = 0;
};

class IVipBenefitsFeature {
public:
    virtual ~IVipBenefitsFeature() = default;
    virtual bool HasActiveVipSubscription() const = 0;
};

class ITileFeature {
public:
    virtual ~ITileFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // 0 when no tile style is selected.
    virtual std::int32_t SelectedTileId() const = 0;
};

// The farm switch of the scene.
class IVistaraSwitchController {
public:
    virtual ~IVistaraSwitchController() = default;
    // The farm type of the seasonal room scene; none while no seasonal room scene is loaded.
    virtual std::optional<std::string> SeasonalRoomFarmType() const = 0;
};

// The pre-level boosters chosen for the level being started.
class IPreGameBoosterController {
public:
    virtual ~IPreGameBoosterController() = default;
    // False when the controller has no entry for the SKU.
    virtual bool IsPreGameBoosterActivated(SkuId sku) const = 0;
};

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

// What the level analytics reads of the level's "DailyChase" plugin.
class IDailyChaseLevelProgress {
public:
    virtual ~IDailyChaseLevelProgress() = default;
    // Items collected in the level.
    virtual std::int32_t CollectedItemsCount() const = 0;
};

} // namespace Corvella::Tillora
