#pragma once

// One remotely configured, time-boxed and segment-gated instance of a feature's offer or event. It knows its
// window [start, end), its optional personal duration and cooldown, its segment expression, its trigger chain
// and a free key-value store, and it can be activated, deactivated, reset, saved and restored. Which campaign
// is active is decided by the owning feature (CampaignFeature.h). Main thread only.
//
// Time rules (all times from the context's time provider):
// - in window at t: start <= t < end;
// - cooling down at t: not active, duration is positive and t < last deactivation + cooldown (the activation
//   time is set on activation and again on deactivation; a campaign never activated does not cool down);
// - Filter(t): in window and not cooling down, so a running campaign stays a candidate for its whole window.

#include "features/framework/FeatureInterfaces.h"
#include "features/framework/FeaturePairList.h"
#include "features/framework/FeatureRecords.h"
#include "features/framework/FeatureTrigger.h"
#include "features/framework/IFeatureCampaign.h"
#include "features/framework/IUrlResolver.h"
#include "features/segments/ISegmentFilterable.h"
#include "features/segments/SegmentExtensions.h"

#include "backend/settings/DictionaryKeyValueStorage.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Features {

class FeatureCampaign;

// What a campaign uses of its feature.
class IFeatureCampaignContext {
public:
    virtual ~IFeatureCampaignContext() = default;
    virtual bool IsRequired() const = 0;
    virtual bool IsInitializedAndEnabled() const = 0;
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
    virtual std::shared_ptr<const ITimeProvider> TimeProvider() const = 0;
    virtual std::shared_ptr<const IUrlResolver> ContentUrlResolver() const = 0;
    virtual std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const = 0;
    // The receiver of the campaign's trigger impressions; null when there is none.
    virtual IFeatureTriggerContext* TriggerContext() = 0;
    virtual bool IsCampaignEnabled(const FeatureCampaign& campaign) const = 0;
};

class FeatureCampaign : public Segments::ISegmentFilterable, public IFeatureTriggerParent, public IFeatureCampaign {
public:
    using Span = UtcTime::duration;

    // A campaign made in code: no name, always in window, no segments, gate Nop, no duration, no triggers.
    FeatureCampaign(IFeatureCampaignContext& context, std::int32_t id);
    // Built from a record. Trigger records without an id, unknown to the factory or failing are skipped.
    FeatureCampaign(IFeatureCampaignContext& context, const FeatureCampaignDto& record);
    ~FeatureCampaign() override;
    FeatureCampaign(const FeatureCampaign&) = delete;
    FeatureCampaign& operator=(const FeatureCampaign&) = delete;

    std::int32_t Id() const { return id_; }
    virtual const std::string& Name() const { return name_; }
    virtual UtcTime StartTime() const { return startTime_; }
    virtual UtcTime EndTime() const { return endTime_; }
    virtual Span Duration() const { return duration_; }
    virtual Span Cooldown() const { return cooldown_; }
    void SetStartTime(UtcTime value) { startTime_ = value; }
    void SetEndTime(UtcTime value) { endTime_ = value; }
    void SetCooldown(Span value) { cooldown_ = value; }
    virtual Span TimeLeft() const;
    virtual bool IsExpired() const;
    virtual bool CanActivate(UtcTime now);
    virtual void OnActivate(UtcTime now);
    virtual bool CanDeactivate(UtcTime now);
    virtual void OnDeactivate(UtcTime now);
    virtual void OnReset() {}

    std::span<const std::int32_t> Segments() const override { return segments_; }
    Segments::LogicGate SegmentsGate() const override { return gate_; }
    void SetSegments(std::vector<std::int32_t> ids, Segments::LogicGate gate);

    const std::shared_ptr<FeatureTrigger>& Trigger() const override { return trigger_; }
    void SetTrigger(std::shared_ptr<FeatureTrigger> first) override { trigger_ = std::move(first); }
    FeatureTriggerCollection& Triggers();

    bool IsActive() const { return active_; }
    // The activation time while active, else the minimum time.
    UtcTime ActivateTime() const { return active_ ? activateTime_ : UtcTime::min(); }
    DictionaryKeyValueStorage& Data();
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override;
    const std::shared_ptr<Logging::ILogger>& Logger() const { return logger_; }
    std::shared_ptr<IMessenger> Messenger() const { return context_->Messenger(); }
    std::shared_ptr<const IUrlResolver> UrlResolver() const { return context_->ContentUrlResolver(); }
    IFeatureCampaignContext& Context() const { return *context_; }

    // CanActivate, then mark active and OnActivate.
    bool TryActivate(UtcTime now);
    bool TryDeactivate(UtcTime now);
    void SetActive(UtcTime now);
    void ResetActive(UtcTime now);
    // Back to the never-activated state: no cooldown applies afterwards.
    void Reset();
    bool Filter(UtcTime time) const;
    bool InWindow(UtcTime time) const { return startTime_ <= time && time < endTime_; }
    bool CoolingDown(UtcTime time) const;
    bool CheckExpired(const char* memberName) const;
    bool CheckEnabled(const char* memberName) const;
    bool CheckDisabled(const char* memberName) const { return !CheckEnabled(memberName); }

    // By id; a missing counterpart compares as larger.
    int CompareTo(const FeatureCampaign* other) const;
    bool Equals(const FeatureCampaign* other) const { return other != nullptr && other->id_ == id_; }
    // "{<name> (<id>), Active}" or "{Noname (<id>), Inactive}".
    std::string ToString() const;

    // Marking active and inactive, without the hooks.
    void MarkActive(UtcTime time);
    void ClearActive(UtcTime time);

private:
    void ForEachTrigger(const std::function<void(FeatureTrigger&)>& action);

    IFeatureCampaignContext* context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::int32_t id_;
    std::string name_;
    UtcTime startTime_ = UtcTime::min();
    UtcTime endTime_ = UtcTime::max();
    Span duration_{0};
    Span cooldown_{0};
    std::vector<std::int32_t> segments_;
    Segments::LogicGate gate_ = Segments::LogicGate::Nop;
    std::unique_ptr<FeatureTriggerCollection> triggers_;
    std::shared_ptr<FeatureTrigger> trigger_;
    std::unique_ptr<DictionaryKeyValueStorage> data_;
    bool active_ = false;
    UtcTime activateTime_ = UtcTime::min();
};

// A campaign saved as a TCampaignState (a FeatureCampaignState or a record derived from it).
template <typename TCampaignDto, typename TCampaignState> class FeatureCampaignOf : public FeatureCampaign {
public:
    using Dto = TCampaignDto;
    using State = TCampaignState;
    FeatureCampaignOf(IFeatureCampaignContext& context, const TCampaignDto& record)
        : FeatureCampaign(context, record) {}
    FeatureCampaignOf(IFeatureCampaignContext& context, std::int32_t id) : FeatureCampaign(context, id) {}

    virtual void Serialize(TCampaignState& state) const {
        state.cid = Id();
        state.tsa = IsActive() ? DateTimeUtility::ToUnixTimestamp(ActivateTime()) : 0;
    }
    TCampaignState GetSerializableState() const {
        TCampaignState state{};
        Serialize(state);
        return state;
    }
    // The concrete campaign reads its own saved fields; false refuses the restore.
    virtual bool TryDeserialize(UtcTime now, const TCampaignState& state) = 0;

    // Restores a saved active campaign: window, cooldown and expiry are not tested. A saved activation later
    // than now (a clock set back, or a damaged save) counts as an activation now.
    bool TryActivate(UtcTime now, const TCampaignState& state) {
        if (!TryDeserialize(now, state)) {
            return false;
        }
        if (now < StartTime()) {
            Logger()->LogWarning("Campaign '{CampaignName}' ({CampaignId}) is saved as active, but it is scheduled to "
                                 "start in future ({StartTime})",
                                 Name(), Id(), DateTimeUtility::ToUnixTimestamp(StartTime()));
        }
        SetActive(std::min(DateTimeUtility::FromUnixTimestamp(state.tsa).value_or(now), now));
        return true;
    }
    using FeatureCampaign::TryActivate;
};

// A feature's campaigns by id, with the filters that pick what the player may see now.
template <typename TCampaign> class FeatureCampaignCollection {
public:
    using Ptr = std::shared_ptr<TCampaign>;
    using Predicate = std::function<bool(const TCampaign&)>;

    FeatureCampaignCollection(std::shared_ptr<const ITimeProvider> timeProvider,
                              std::shared_ptr<Segments::ISegmentQueryable> segments)
        : timeProvider_(std::move(timeProvider)), segments_(std::move(segments)) {}

    // False for a campaign whose id is present; ArgumentNullException "item" for null.
    bool TryAdd(Ptr campaign) {
        if (!campaign) {
            throw ArgumentNullException("item");
        }
        return campaigns_.emplace(campaign->Id(), std::move(campaign)).second;
    }
    bool TryGetCampaign(std::int32_t id, Ptr& campaign) const {
        const auto found = campaigns_.find(id);
        campaign = found == campaigns_.end() ? nullptr : found->second;
        return campaign != nullptr;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(campaigns_.size()); }
    // In id order.
    std::vector<Ptr> Values() const {
        std::vector<Ptr> all;
        all.reserve(campaigns_.size());
        for (const auto& [id, campaign] : campaigns_) {
            all.push_back(campaign);
        }
        return all;
    }

    // The campaigns passing their own Filter(time) and the predicate that match the player's segments,
    // higher-ranked matching segment first, then by id.
    std::vector<Ptr> Filter(UtcTime time, const Predicate& filter = {}) const {
        std::vector<Ptr> candidates;
        for (const auto& [id, campaign] : campaigns_) {
            if (campaign->Filter(time) && (!filter || filter(*campaign))) {
                candidates.push_back(campaign);
            }
        }
        if (candidates.empty()) {
            return candidates;
        }
        const auto query = segments_->Query();
        return Segments::SegmentExtensions::FilterMany(candidates, *query);
    }
    std::vector<Ptr> Filter(const Predicate& filter = {}) const { return Filter(timeProvider_->Now(), filter); }
    std::vector<Ptr> FilterMany(const Predicate& filter = {}) const { return Filter(filter); }
    Ptr FilterOne(UtcTime time, const Predicate& filter = {}) const {
        auto all = Filter(time, filter);
        return all.empty() ? nullptr : all.front();
    }
    Ptr FilterOne(const Predicate& filter = {}) const { return FilterOne(timeProvider_->Now(), filter); }

private:
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::shared_ptr<Segments::ISegmentQueryable> segments_;
    std::map<std::int32_t, Ptr> campaigns_;
};

} // namespace Corvella::Features
