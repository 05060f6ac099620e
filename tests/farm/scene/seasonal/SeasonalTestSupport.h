#pragma once

// Fakes of the seasonal rooms feature and of one room, over a fresh player profile on a manual clock.

#include "rewards/SeasonalRoomsFeature.h"

#include "player/profile/ProfileTestSupport.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeRoom final : public SeasonalRoom {
public:
    std::string farm = "SpringGarden";
    bool active = true;
    std::shared_ptr<const SkuBundle> reward;
    std::shared_ptr<const SkuBundle> postReward;
    std::string smallIcon = "small.png";
    std::string smallIconDone = "small_done.png";

    std::string FarmId() const override { return farm; }
    bool IsActive() const override { return active; }
    std::shared_ptr<const SkuBundle> Reward() const override { return reward; }
    std::shared_ptr<const SkuBundle> PostReward() const override { return postReward; }
    std::string SmallIconUrl() const override { return smallIcon; }
    std::string SmallIconCompleteUrl() const override { return smallIconDone; }
};

class FakeRooms final : public SeasonalRoomsFeature {
public:
    std::vector<std::shared_ptr<const SeasonalRoom>> rooms;
    bool IsInitializedAndEnabled() const override { return true; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return true; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return rooms; }
};

} // namespace Corvella::Tillora::Testing
