/*
 * Parses the room configuration once, in the constructor, into a fixed list of rooms, then judges
 * them by the current clock, version code and segments. A room asks its feature for the time and
 * the segment check; the feature leaves the choice of the active room to its base class, behind
 * its own enabled check. Only Refresh compares that choice with the last one and raises Changed,
 * so it has to be called as time passes.
 */
#include "rewards/BuiltInSeasonalRoomsFeature.h"

#include "features/segments/SegmentExtensions.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <chrono>
#include <span>

namespace Corvella::Tillora {

namespace {

// The memberships of a player whose segments are not known: segment 0 (every player) alone.
class EveryPlayerOnly final : public Segments::ISegmentQuery {
public:
    bool Contains(std::int32_t id) const override { return id == Segments::Segment::AllId; }
    bool Contains(std::int32_t id, std::shared_ptr<const Segments::Segment>& segment) const override {
        segment = Contains(id) ? Segments::Segment::All() : nullptr;
        return segment != nullptr;
    }
    const Segments::Segment* Find(std::int32_t id) const override {
        return Contains(id) ? Segments::Segment::All().get() : nullptr;
    }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override {
        return {&Segments::Segment::All(), 1};
    }
};

} // namespace

// A room keeps a plain reference to the feature that made it, so a room held through its
// shared_ptr must not be asked IsAvailable or IsActive once that feature is gone.
class BuiltInSeasonalRoomsFeature::ConfiguredRoom final : public SeasonalRoom {
public:
    ConfiguredRoom(const BuiltInSeasonalRoomsFeature& feature, SeasonalRoomCampaignDto dto)
        : feature_(feature), dto_(std::move(dto)), reward_(SkuBundleExtensions::ToBundle(dto_.r, true)),
          postReward_(SkuBundleExtensions::ToBundle(dto_.rp, true)) {}

    std::string FarmId() const override { return dto_.f.value_or(std::string()); }
    std::int32_t Id() const override { return dto_.id; }
    std::string Name() const override { return dto_.n && !dto_.n->empty() ? *dto_.n : FarmId(); }
    std::string SmallIconUrl() const override { return dto_.imgs.value_or(std::string()); }
    std::string SmallIconCompleteUrl() const override { return dto_.imgc.value_or(std::string()); }
    std::string LargeIconUrl() const override { return dto_.imgb.value_or(std::string()); }
    std::string BackgroundUrl() const override { return dto_.imgbg.value_or(std::string()); }
    std::string VistaraTaskButtonIconUrl() const override { return dto_.stbii.value_or(std::string()); }
    std::string VistaraTaskButtonBackgroundUrl() const override { return dto_.stbib.value_or(std::string()); }
    std::shared_ptr<const SkuBundle> Reward() const override { return reward_; }
    std::shared_ptr<const SkuBundle> PostReward() const override { return postReward_; }
    std::int32_t InfoInappId() const override { return dto_.ipi; }
    std::string GlowColor() const override { return dto_.c.value_or(std::string()); }
    std::int64_t StartTime() const override { return dto_.st; }
    std::int64_t EndTime() const override { return dto_.et; }
    bool ShowOptionalSeasonalPopup() const override { return dto_.isop; }
    bool IsAvailable() const override {
        return feature_.NowUtc() >= dto_.st && feature_.deps_.VersionCode >= dto_.vmin;
    }
    bool IsActive() const override {
        // The start counts as inside, the end as outside: with st 1000 and et 2000 the room can be
        // active at 1000 and 1999 but not at 2000, while IsAvailable stays true after that. The
        // segments are looked up last, only for a room whose time and version fit.
        return IsAvailable() && (dto_.et == 0 || feature_.NowUtc() < dto_.et) && feature_.InSegments(dto_.sg, dto_.s);
    }

private:
    const BuiltInSeasonalRoomsFeature& feature_;
    // Must stay declared above the two bundles: members are initialised in declaration order, and
    // both bundles are built from dto_.
    SeasonalRoomCampaignDto dto_;
    std::shared_ptr<const SkuBundle> reward_;
    std::shared_ptr<const SkuBundle> postReward_;
};

BuiltInSeasonalRoomsFeature::BuiltInSeasonalRoomsFeature(const std::optional<std::string>& recordText,
                                                         BuiltInSeasonalRoomsDependencies deps)
    : deps_(std::move(deps)) {
    if (!recordText) {
        return;
    }
    try {
        config_ = Json::FieldBased::FromJson<SeasonalRoomConfig>(*recordText);
    } catch (const Exception& error) {
        if (deps_.Logger) {
            deps_.Logger->LogWarning("The seasonal rooms could not be read: {Error}", std::string(error.what()));
        }
        return;
    }
    // config_ is set by now, so a record without a campaign list counts as initialized though it
    // has no rooms.
    if (!config_->c) {
        return;
    }
    for (const auto& campaign : *config_->c) {
        if (!campaign) {
            continue;
        }
        if (!campaign->f || campaign->f->empty()) {
            if (deps_.Logger) {
                deps_.Logger->LogWarning("The seasonal room {Id} has no farm and is left out", campaign->id);
            }
            continue;
        }
        rooms_.push_back(std::make_shared<ConfiguredRoom>(*this, *campaign));
    }
    // Needs config_ and rooms_ filled first. The choice is stored without raising Changed, so the
    // first Refresh reports only a difference from this moment.
    lastActive_ = ActiveSeasonalRoom();
}

std::int64_t BuiltInSeasonalRoomsFeature::NowUtc() const {
    // Without a clock the time is 0, so a room with a start time above 0 is not available.
    if (!deps_.Clock) {
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(deps_.Clock->UtcNow().time_since_epoch()).count();
}

bool BuiltInSeasonalRoomsFeature::InSegments(Segments::LogicGate gate,
                                             const std::optional<std::vector<std::int32_t>>& ids) const {
    static const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& list = ids ? *ids : none;
    static const EveryPlayerOnly everyPlayer;
    // Asked for at each check, so changed memberships count from the next question on. A provider
    // that returns null is treated like no provider.
    std::shared_ptr<const Segments::ISegmentQuery> query = deps_.Segments ? deps_.Segments() : nullptr;
    if (!query) {
        return Segments::SegmentExtensions::Contains(everyPlayer, std::span<const std::int32_t>(list), gate);
    }
    return Segments::SegmentExtensions::Contains(*query, std::span<const std::int32_t>(list), gate);
}

bool BuiltInSeasonalRoomsFeature::IsInitializedAndEnabled() const {
    return config_ && config_->FeatureEnabled() && InSegments(config_->sg, config_->s);
}

bool BuiltInSeasonalRoomsFeature::SeasonalTabEnabled() const {
    // A missing or empty list turns the tab off before the segment check; FeatureEnabled plays no
    // part here.
    return config_ && config_->newMapSegments && !config_->newMapSegments->empty() &&
           InSegments(Segments::LogicGate::Or, config_->newMapSegments);
}

SeasonalRoomPtr BuiltInSeasonalRoomsFeature::ActiveSeasonalRoom() const {
    if (!IsInitializedAndEnabled()) {
        return nullptr;
    }
    return SeasonalRoomsFeature::ActiveSeasonalRoom();
}

void BuiltInSeasonalRoomsFeature::Refresh() {
    SeasonalRoomPtr active = ActiveSeasonalRoom();
    // Rooms are compared by pointer, which works because rooms_ is not rebuilt after construction;
    // a change to or from no room counts too. lastActive_ is stored before Raise, so a listener
    // that calls Refresh again finds the new choice already recorded.
    if (active != lastActive_) {
        lastActive_ = std::move(active);
        changed_.Raise();
    }
}

std::optional<std::string> BuiltInSeasonalRoomsFeature::ActiveSeasonalRoomFarm() const {
    // Chosen at the time of the call, not taken from lastActive_, so it can differ from the room
    // Changed last announced.
    const SeasonalRoomPtr active = ActiveSeasonalRoom();
    if (!active) {
        return std::nullopt;
    }
    return active->FarmId();
}

} // namespace Corvella::Tillora
