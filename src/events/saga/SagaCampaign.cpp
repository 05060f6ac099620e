/*
 * Decides when a saga campaign opens the track, reading progress from the feature instead of
 * keeping a copy. Completed trials pick the access entry, its delay gives the remaining wait, and
 * that wait with the player's level decides access. Activation and the periodic step run the same
 * check, and the ready flag holds back a second announcement until the feature clears it.
 */
#include "events/saga/SagaCampaign.h"

#include "events/saga/SagaFeature.h"

#include <limits>

namespace Corvella::Tillora {

SagaCampaign::SagaCampaign(SagaFeature& feature, const SagaCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), isTrial_(record.IsTrial()), maxLevel_(record.MaxLevels()),
      unlockLevel_(record.UnlockLevel()) {
    if (record.ta) {
        access_.reserve(record.ta->size());
        for (const auto& entry : *record.ta) {
            access_.push_back(
                {entry.TrialNumberFrom(), entry.TrialNumberTo(), entry.UnlockDelay(), entry.UnlockLevels()});
        }
    }
}

bool SagaCampaign::TryGetTrialAccessData(SagaCampaignTrialAccess& entry) const {
    // Completed trials are never negative (the saved count is read back into range), so the ordinal is at least 1.
    const std::int64_t ordinal = static_cast<std::int64_t>(feature_.CompletedTrialsCount()) + 1;
    // Entries are tried in the data's order: with ranges 1-3 and 3-9, two completed trials give
    // ordinal 3 and take the first.
    for (const auto& candidate : access_) {
        if (candidate.TrialNumberFrom <= ordinal && ordinal <= candidate.TrialNumberTo) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

std::int32_t SagaCampaign::TrialLevelsCount() const {
    SagaCampaignTrialAccess entry;
    return isTrial_ && TryGetTrialAccessData(entry) ? entry.UnlockLevels : 0;
}

std::chrono::seconds SagaCampaign::TimeUntilTrialUnlock() const {
    if (!isTrial_) {
        return std::chrono::seconds(0);
    }
    SagaCampaignTrialAccess entry;
    if (!TryGetTrialAccessData(entry)) {
        // The largest span is above 0, so IsSagaLevelsAccessible keeps the track closed without a
        // check of its own.
        return std::chrono::seconds::max();
    }
    // In whole seconds of int64: a delay of up to 68 years added to any saved end never overflows.
    const std::int64_t end = DateTimeUtility::ToUnixTimestamp(feature_.LastTrialEndTime());
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(feature_.TimeProvider()->Now());
    // An end at 1000, a delay of 600 and now at 1700 give -100: open for 100 seconds.
    return std::chrono::seconds(end + entry.TrialUnlockDelay.count() - now);
}

bool SagaCampaign::IsSagaLevelsAccessible() const {
    if (!isTrial_) {
        return true;
    }
    return TimeUntilTrialUnlock() <= std::chrono::seconds(0) && feature_.PlayerLevel() >= unlockLevel_;
}

void SagaCampaign::Step() {
    if (isTrial_ && !trialReady_ && IsSagaLevelsAccessible()) {
        // Set before the call, so that a step reached again from a receiver of the message
        // announces nothing twice.
        trialReady_ = true;
        feature_.OnSagaTrialReady(*this);
    }
}

bool SagaCampaign::CanActivate(UtcTime now) {
    if (maxLevel_ != 0 && feature_.Level() >= maxLevel_) {
        return false;
    }
    return FeatureCampaign::CanActivate(now);
}

void SagaCampaign::OnActivate(UtcTime now) {
    FeatureCampaign::OnActivate(now);
    Step();
}

} // namespace Corvella::Tillora
