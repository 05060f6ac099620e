#pragma once

// The seasonal quest over a manual clock, a real player record (its inventory pays the rewards), the player's
// segments as a list, the "seasonalQuests" and "inGameCollectableItems" records served by tag, and a host that
// keeps the profile's quest members, serves bundles by id and plays scripted rewarded videos.

#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class QuestSegments final : public Segments::ISegmentQueryable {
public:
    ~QuestSegments() override;
    std::shared_ptr<const Segments::ISegmentQuery> Query() override;
    std::vector<std::int32_t> members{0, 74, 75};
};

class QuestRecords final : public Data::IDataProvider {
public:
    ~QuestRecords() override;
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override;
    std::shared_ptr<SeasonalQuestConfig> quests = std::make_shared<SeasonalQuestConfig>();
    std::shared_ptr<InGameCollectableItemConfig> items = std::make_shared<InGameCollectableItemConfig>();
};

class FakeQuestHost final : public ISeasonalQuestHost {
public:
    explicit FakeQuestHost(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    ~FakeQuestHost() override;

    Json::JsonValue SavedQuest() const override { return saved; }
    void StoreQuest(Json::JsonValue record) override;
    std::vector<std::int32_t> UsedQuests() const override { return used; }
    void AddUsedQuest(std::int32_t id) override;
    std::shared_ptr<void> HoldChanges() override;
    std::optional<SkuBundle> FindBundle(std::int32_t id) const override;
    bool IsRewardedVideoEnabled() const override { return videoEnabled; }
    bool CanShowRewardedVideo(const std::string& placement, double& ecpm) const override;
    void ShowAdsNotReady() override { ++adsNotReady; }
    bool HasLowEcpmOffer(double ecpm) const override { return lowEcpmThreshold >= ecpm && lowEcpmThreshold > 0; }
    void RunRewardedVideo(const std::string& placement, const std::string& sender, FunnelPtr funnel,
                          std::function<void()> reward, std::function<void()> unwatched) override;
    void RunLowEcpmVideo(const std::string& placement, const std::string& sender, double ecpm, FunnelPtr funnel,
                         std::function<void()> reward, std::function<void()> skip) override;
    void RaisePlacement(const std::string& placement) override { placements.push_back(placement); }
    bool RunInApp(std::int32_t id, FunnelPtr funnel, std::function<void()> clicked) override;
    void Send(const SeasonalQuestEvent& event) override { events.push_back(event); }
    std::optional<std::string> LoadPicture(const std::string& imageId, const std::string& address) override;
    bool HasTeam() const override { return inTeam; }
    bool CreateTeamGift(const SeasonalQuestTeamGift& gift) override {
        teamGifts.push_back(gift);
        return true;
    }

    // The stored quest's claimed flags of a level, read back from the stored record.
    bool StoredClaim(std::int32_t levelId, SeasonalQuestLevelRewardType type) const;

    Json::JsonValue saved;
    std::vector<std::int32_t> used;
    std::map<std::int32_t, SkuBundle> bundles;
    bool videoEnabled = true;
    bool videoReady = true;
    // How a video ends: watched, or (low-eCPM) skipped.
    bool videoWatched = true;
    double ecpm = 1.0;
    double lowEcpmThreshold = 0;
    int adsNotReady = 0;
    std::vector<std::string> videos;
    std::vector<std::string> lowEcpmVideos;
    std::vector<std::string> placements;
    std::vector<std::int32_t> inApps;
    std::function<void()> pendingClick;
    std::vector<SeasonalQuestEvent> events;
    std::vector<std::string> missingPictures;
    int stores = 0;
    bool inTeam = false;
    std::vector<SeasonalQuestTeamGift> teamGifts;

private:
    std::shared_ptr<Player2> player_;
};

// Quest 1 "Harvest" for segment 0, open from an hour before the test's now to a day after; item 1 needed.
SeasonalQuestDto TestQuest(std::int32_t id = 1, std::int32_t segment = 0);
// A level of quest 1: id, items required, bundles free 10, pass 11, video 12 (plus 10 × id).
SeasonalQuestLevelDto TestLevel(std::int32_t id, std::int32_t required, std::int32_t questId = 1);
SkuBundle Coins(std::int64_t amount);

struct QuestFixture {
    QuestFixture();
    ~QuestFixture();

    // A record of quest 1 over `levels` (ids 0.., each needing `required[i]`), Active, attached to the host.
    std::shared_ptr<CurrentSeasonalQuest> MakeQuest(const std::vector<std::int32_t>& required);
    // Bundles of every test level: free 50 coins, pass 70 coins, video 30 coins.
    void AddBundles(std::int32_t levels);
    // Keeps `count` items as a won level would.
    void Keep(CurrentSeasonalQuest& quest, std::int32_t count);
    std::int64_t CoinsHeld() const;
    std::int64_t ItemsHeld() const;
    std::size_t CountOf(const std::string& message) const;

    // The feature over the records: quests, levels and the collectable item 1 with its pictures.
    void ConfigureQuests(std::vector<SeasonalQuestDto> quests, std::vector<SeasonalQuestLevelDto> levels);
    std::shared_ptr<SeasonalQuestFeature> StartFeature();
    void Pump(const Task<>& task);

    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<Player2> player = MakeTestPlayer(clock);
    std::shared_ptr<FakeQuestHost> host = std::make_shared<FakeQuestHost>(player);
    std::shared_ptr<QuestSegments> segments = std::make_shared<QuestSegments>();
    std::shared_ptr<QuestRecords> records = std::make_shared<QuestRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    bool passActive = false;
};

} // namespace Corvella::Tillora::Testing
