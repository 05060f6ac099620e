/*
 * Keeps the time rules and the activation state of one campaign and drives its chain of triggers.
 * Most of it rests on two fields, active_ and activateTime_: the latter holds the start of the run
 * while active and the moment of the end afterwards, which is where the cooldown begins. The Try
 * methods test first and then combine the marking with the hooks, while SetActive and ResetActive
 * do the same without a test.
 */
#include "features/framework/FeatureCampaign.h"

#include "backend/settings/KeyValueStorageExtensions.h"

#include "framework/logging/LoggerExtensions.h"

namespace Corvella::Features {

// The context is kept as a plain pointer and has to outlive the campaign. The logger and time
// provider are fetched once, here.
FeatureCampaign::FeatureCampaign(IFeatureCampaignContext& context, std::int32_t id)
    : context_(&context), logger_(context.Logger()), timeProvider_(context.TimeProvider()), id_(id) {}

FeatureCampaign::FeatureCampaign(IFeatureCampaignContext& context, const FeatureCampaignDto& record)
    : FeatureCampaign(context, record.id) {
    name_ = record.Name();
    segments_ = record.s.value_or(std::vector<std::int32_t>{});
    gate_ = record.sg;
    startTime_ = DateTimeUtility::FromUnixTimestamp(record.st, UtcTime::min());
    endTime_ = DateTimeUtility::FromUnixTimestamp(record.et, UtcTime::max());
    // Both bounds become the minimum, which makes the window empty: a start of 200 with an end of
    // 100 gives a campaign that is never in window and counts as expired.
    if (startTime_ > endTime_) {
        logger_->LogWarning("Incorrect start/end time specified for campaign {CampaignId}", id_);
        startTime_ = UtcTime::min();
        endTime_ = UtcTime::min();
    }
    // The cooldown is read only together with a duration: a record with d 0 and cd 600 ends up
    // with no cooldown.
    if (record.d != 0) {
        duration_ = std::chrono::seconds(record.d);
        cooldown_ = std::chrono::seconds(record.cd);
    }
    if (record.dx && !record.dx->empty()) {
        data_ = std::make_unique<DictionaryKeyValueStorage>(record.dx->size() / 2, KeyComparer::Ordinal);
        FeaturePairList::AddTo(*data_, *record.dx);
    }
    if (record.t) {
        std::shared_ptr<FeatureTrigger> last;
        const auto factory = context.TriggerFactory();
        for (const auto& triggerRecord : *record.t) {
            if (!triggerRecord || !triggerRecord->id || triggerRecord->id->empty() || !factory) {
                continue;
            }
            std::shared_ptr<FeatureTrigger> trigger;
            try {
                trigger = factory->CreateTrigger(*triggerRecord);
            } catch (...) {
                LoggerExtensions::LogException(*logger_, std::current_exception());
                continue;
            }
            if (!trigger) {
                continue;
            }
            // Only created triggers move last forward, so the chain closes over skipped records:
            // with A, B, C and B failing, trigger_ is A and A is followed by C.
            if (last) {
                last->SetNext(trigger);
            } else {
                trigger_ = trigger;
            }
            last = trigger;
        }
    }
}

FeatureCampaign::~FeatureCampaign() = default;

void FeatureCampaign::SetSegments(std::vector<std::int32_t> ids, Segments::LogicGate gate) {
    segments_ = std::move(ids);
    gate_ = gate;
}

// Made on first use and destroyed by Reset, so a reference must not be kept across a Reset.
FeatureTriggerCollection& FeatureCampaign::Triggers() {
    if (!triggers_) {
        triggers_ = std::make_unique<FeatureTriggerCollection>(*this);
    }
    return *triggers_;
}

// Made on first use. Unlike the trigger collection, the store and its values survive Reset.
DictionaryKeyValueStorage& FeatureCampaign::Data() {
    if (!data_) {
        data_ = std::make_unique<DictionaryKeyValueStorage>();
    }
    return *data_;
}

std::int32_t FeatureCampaign::GetDataInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = 0;
    return data_ && KeyValueStorageExtensions::TryGetInt(*data_, key, value) ? value : defaultValue;
}

// With a duration of 60 s, a cooldown of 600 s and an end at 1000, this is true up to 1599 and
// false from 1600.
bool FeatureCampaign::CoolingDown(UtcTime time) const {
    // Counted from the last deactivation: a running campaign is never cut short by its own cooldown.
    return !active_ && duration_ > Span::zero() && activateTime_ != UtcTime::min() && time < activateTime_ + cooldown_;
}

bool FeatureCampaign::Filter(UtcTime time) const {
    return InWindow(time) && !CoolingDown(time);
}

bool FeatureCampaign::CanActivate(UtcTime now) {
    return !active_ && Filter(now);
}

// The base lets an active campaign end at any time; an override can hold it, and the selection in
// the feature then keeps it.
bool FeatureCampaign::CanDeactivate(UtcTime) {
    return active_;
}

// A positive duration replaces the window's end. Activated at 1000 with 60 s, the campaign has 15
// s left at 1045, and zero rather than a negative span after 1060.
FeatureCampaign::Span FeatureCampaign::TimeLeft() const {
    if (!active_) {
        return Span::zero();
    }
    const UtcTime end = duration_ >= Span(1) ? activateTime_ + duration_ : endTime_;
    const UtcTime now = timeProvider_->Now();
    return end > now ? end - now : Span::zero();
}

bool FeatureCampaign::IsExpired() const {
    const UtcTime end = active_ && duration_ > Span::zero() ? activateTime_ + duration_ : endTime_;
    return end <= timeProvider_->Now();
}

// One trigger that throws is logged and the rest still run. The loop variable shares ownership, so
// the current trigger stays alive during its action, and the next is read afterwards.
void FeatureCampaign::ForEachTrigger(const std::function<void(FeatureTrigger&)>& action) {
    for (auto t = trigger_; t; t = t->Next()) {
        try {
            action(*t);
        } catch (...) {
            LoggerExtensions::LogException(*logger_, std::current_exception());
        }
    }
}

void FeatureCampaign::OnActivate(UtcTime) {
    IFeatureTriggerContext* triggerContext = context_->TriggerContext();
    ForEachTrigger([triggerContext](FeatureTrigger& t) { t.Activate(triggerContext); });
}

void FeatureCampaign::OnDeactivate(UtcTime) {
    ForEachTrigger([](FeatureTrigger& t) { t.Reset(); });
}

void FeatureCampaign::MarkActive(UtcTime time) {
    active_ = true;
    activateTime_ = time;
    logger_->LogInformation("Campaign '{CampaignName}' ({CampaignId}) activated", name_, id_);
}

void FeatureCampaign::ClearActive(UtcTime time) {
    logger_->LogInformation("Campaign '{CampaignName}' ({CampaignId}) deactivated", name_, id_);
    activateTime_ = time;
    active_ = false;
}

// Marked active before the hook, so triggers and overrides of OnActivate see an active campaign
// with its new activation time.
bool FeatureCampaign::TryActivate(UtcTime now) {
    if (!CanActivate(now)) {
        return false;
    }
    MarkActive(now);
    OnActivate(now);
    return true;
}

// Makes no test and accepts a time in the past. A restore relies on this: saved at 1000 with a
// duration of 60 s and restored at 1030, the campaign has 30 s left.
void FeatureCampaign::SetActive(UtcTime now) {
    MarkActive(now);
    OnActivate(now);
}

// The hook comes first because ClearActive overwrites the activation time, which an override of
// OnDeactivate may still need.
bool FeatureCampaign::TryDeactivate(UtcTime now) {
    if (!CanDeactivate(now)) {
        return false;
    }
    OnDeactivate(now);
    ClearActive(now);
    return true;
}

void FeatureCampaign::ResetActive(UtcTime now) {
    OnDeactivate(now);
    ClearActive(now);
}

// The state is cleared first, so the triggers and OnReset already see an inactive campaign.
// OnDeactivate is not called, and the trigger chain itself is kept.
void FeatureCampaign::Reset() {
    active_ = false;
    activateTime_ = UtcTime::min();
    triggers_.reset();
    ForEachTrigger([](FeatureTrigger& t) { t.Reset(); });
    OnReset();
}

bool FeatureCampaign::CheckExpired(const char* memberName) const {
    if (!IsExpired()) {
        return false;
    }
    logger_->LogWarning("{MethodName} called on an expired campaign: '{CampaignName}' ({CampaignId})", memberName,
                        name_, id_);
    return true;
}

// The answer comes from the feature, which in the single and multi forms also requires the
// campaign to be among its active ones.
bool FeatureCampaign::CheckEnabled(const char* memberName) const {
    if (context_->IsCampaignEnabled(*this)) {
        return true;
    }
    logger_->LogWarning("{MethodName} called on a disabled campaign: '{CampaignName}' ({CampaignId})", memberName,
                        name_, id_);
    return false;
}

int FeatureCampaign::CompareTo(const FeatureCampaign* other) const {
    if (other == nullptr) {
        return 1;
    }
    // Compared rather than subtracted, since the difference of two ids far apart could overflow.
    return id_ < other->id_ ? -1 : (id_ > other->id_ ? 1 : 0);
}

std::string FeatureCampaign::ToString() const {
    const char* state = active_ ? "Active" : "Inactive";
    if (name_.empty()) {
        return "{Noname (" + std::to_string(id_) + "), " + state + "}";
    }
    return "{" + name_ + " (" + std::to_string(id_) + "), " + state + "}";
}

} // namespace Corvella::Features
