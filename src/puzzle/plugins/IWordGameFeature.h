#pragma once

#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/IWordGameSaves.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// A running beetle booster campaign of the word-game feature, as the beetle plugin reads it.
class IBeetleBoosterCampaign {
public:
    virtual ~IBeetleBoosterCampaign() = default;
    // Beetles a level may use.
    virtual std::int32_t BeetlesInLevelCount() const = 0;
    // The bundle a beetle leaves on a cell; never null (empty when the campaign names none).
    virtual std::shared_ptr<const SkuBundle> RewardBundle() const = 0;
};

// The word-game feature as the level plugins use it: its saves, its beetle booster campaign and its funnels.
class IWordGameFeature : public IWordGameSaves {
public:
    // The running beetle booster campaign; false and none without one.
    virtual bool TryGetBeetleBoosterCampaign(std::shared_ptr<const IBeetleBoosterCampaign>& campaign) const = 0;
    // A funnel with the source (the current game mode when none), the trigger and the feature's tag as type.
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::optional<std::string>& source,
                                                       const std::optional<std::string>& trigger) const = 0;
};

} // namespace Corvella::Tillora
