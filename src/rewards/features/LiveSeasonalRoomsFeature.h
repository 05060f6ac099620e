#pragma once

// The seasonal rooms over the "seasonal_rooms" record (tag "SeasonalRooms", segment 40, no saved state): the
// rooms by farm id in configuration order (an entry without farm id, or repeating one, is logged as a warning and
// left out of both), the level from which they are offered, whether the player's segments show the seasonal tab,
// and the active room: the first active one in configuration order, chosen at initialization and, while none is,
// again at each change notice; once chosen it stays for the run, also past its end. A room is available from its
// start (0 or less: the earliest date) for app versions at or above its minimum, and active while available,
// before its end (0 or less: the earliest date, so never) and with the player in one of its segments. Main
// thread only.

#include "rewards/SeasonalRoomsFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

class LiveSeasonalRoomsFeature;

// An HTML colour text as RGBA in [0, 1]: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; none when it is
// no colour.
std::optional<std::array<float, 4>> ParseHtmlColour(std::string_view text);

class LiveSeasonalRoom final : public SeasonalRoom {
public:
    LiveSeasonalRoom(const LiveSeasonalRoomsFeature& feature, const SeasonalRoomCampaignDto& record);

    std::string FarmId() const override { return farmId_; }
    bool IsActive() const override;
    std::int32_t Id() const override { return id_; }
    std::string Name() const override { return name_.empty() ? farmId_ : name_; }
    std::string SmallIconUrl() const override { return smallIconUrl_; }
    std::string SmallIconCompleteUrl() const override { return smallIconCompleteUrl_; }
    std::string LargeIconUrl() const override { return largeIconUrl_; }
    std::string BackgroundUrl() const override { return backgroundUrl_; }
    std::string VistaraTaskButtonIconUrl() const override { return taskButtonIconUrl_; }
    std::string VistaraTaskButtonBackgroundUrl() const override { return taskButtonBackgroundUrl_; }
    std::shared_ptr<const SkuBundle> Reward() const override { return reward_; }
    std::shared_ptr<const SkuBundle> PostReward() const override { return postReward_; }
    std::int32_t InfoInappId() const override { return inappInfo_; }
    std::string GlowColor() const override { return glowText_; }
    std::array<float, 4> GlowColour() const override { return glowColour_; }
    std::int64_t StartTime() const override { return start_; }
    std::int64_t EndTime() const override { return end_; }
    bool ShowOptionalSeasonalPopup() const override { return showOptionalSeasonalPopup_; }
    bool IsAvailable() const override;
    std::int32_t ExclusiveCollectionId() const noexcept { return exclusiveCollectionId_; }
    // "SeasonalRoom(<farm id>)".
    std::string ToString() const { return "SeasonalRoom(" + farmId_ + ")"; }

private:
    const LiveSeasonalRoomsFeature& feature_;
    std::int32_t id_;
    std::string farmId_;
    std::string name_;
    // Unix seconds; 0 or less: the earliest date.
    std::int64_t start_;
    std::int64_t end_;
    std::shared_ptr<const SkuBundle> reward_;
    std::shared_ptr<const SkuBundle> postReward_;
    std::string smallIconUrl_;
    std::string smallIconCompleteUrl_;
    std::string largeIconUrl_;
    std::string backgroundUrl_;
    std::string taskButtonIconUrl_;
    std::string taskButtonBackgroundUrl_;
    bool showOptionalSeasonalPopup_;
    std::int32_t inappInfo_;
    std::int32_t minVersion_;
    std::string glowText_;
    std::array<float, 4> glowColour_;
    std::vector<std::int32_t> segments_;
    std::int32_t exclusiveCollectionId_;
};

class LiveSeasonalRoomsFeature final : public AbstractFeatureOf<SeasonalRoomConfig, NoRecord>,
                                       public SeasonalRoomsFeature {
public:
    static constexpr const char* FeatureTag = "SeasonalRooms";
    static constexpr std::int32_t FeatureSegment = 40;

    explicit LiveSeasonalRoomsFeature(std::shared_ptr<FeatureContext> context);

    bool IsInitialized() const override { return AbstractFeature::IsInitialized(); }
    bool IsInitializedAndEnabled() const override {
        return AbstractFeatureOf<SeasonalRoomConfig, NoRecord>::IsInitializedAndEnabled();
    }
    std::int32_t MinLevel() const override { return minLevel_; }
    bool SeasonalTabEnabled() const override;
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return list_; }
    // Kept for the run once chosen (see above); none chosen for a player outside the feature's segment.
    SeasonalRoomPtr ActiveSeasonalRoom() const override;
    SeasonalRoomPtr GetSeasonalRoomItemByFarmId(const std::string& farmId) const override;
    std::int64_t NowUtc() const override;
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeature::Logger(); }
    Event<>* ChangedEvent() override { return &AbstractFeature::Changed(); }

    // The farm of the active room while there is one (the player profile's hook).
    std::optional<std::string> ActiveSeasonalRoomFarm() const;
    // The app's version code the rooms compare with their minimum.
    std::int32_t VersionCode() const noexcept { return versionCode_; }
    // The player is in one of the segments.
    bool InAnySegment(const std::vector<std::int32_t>& segments) const;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<SeasonalRoomConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override { co_return; }
    void OnChanged() override;

private:
    void SelectActiveSeasonalRoom();

    std::map<std::string, std::shared_ptr<const LiveSeasonalRoom>> map_;
    std::vector<std::shared_ptr<const SeasonalRoom>> list_;
    std::shared_ptr<const LiveSeasonalRoom> current_;
    std::vector<std::int32_t> segmentsNewMap_;
    std::int32_t minLevel_ = 0;
    std::int32_t versionCode_ = 0;
};

} // namespace Corvella::Tillora
