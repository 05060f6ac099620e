/*
 * Holds a challenge as a start time, an end time and a progress count, and derives started, active
 * and ended from them instead of storing a status. The Try operations check validity, read the
 * clock once, settle the funnel, ask the virtual rules, write the fields and only then call the
 * hooks, so a hook sees the new state. Progress requests pass through TrySetProgressStep, which
 * also ends the challenge when the target is reached with auto-complete on. SetContext has to come
 * first, because the base validity check refuses these operations without an owner.
 */
#include "features/framework/challenges/FeatureChallenge.h"

#include "backend/localization/LocalizationExtensions.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/core/Exceptions.h"

#include <limits>
#include <typeinfo>

namespace Corvella::Features {

namespace {

void TraceFeatureChallengeProgress(Logging::ILogger& logger, const std::string& id, std::int32_t progress,
                                   std::int32_t maxProgress) {
    logger.LogTrace("{ChallengeId} progress changed: {Progress}/{MaxProgress}", id, progress, maxProgress);
}

} // namespace

FeatureChallenge::FeatureChallenge(std::string id) : id_(std::move(id)) {}

void FeatureChallenge::SetMaxProgress(std::int32_t maxProgress) {
    if (maxProgress < 0) {
        throw ArgumentOutOfRangeException("MaxProgress");
    }
    maxProgress_ = maxProgress;
}

void FeatureChallenge::SetContext(IFeatureChallengeContext* context) {
    // The check stands before any write, so a refused owner leaves the old binding whole. Moving a
    // challenge to another owner takes two calls: SetContext(nullptr), then the new owner.
    if (context_ != nullptr && context != nullptr && context_ != context) {
        throw InvalidOperationException("The challenge " + id_ + " is already bound to another owner");
    }
    context_ = context;
    // The owner outlives its challenges and keeps its clock and logger: a progress step asks for neither again.
    clock_ = context_ ? context_->TimeProvider() : nullptr;
    // A raw view of the object clock_ holds, so the two must be replaced together. With another
    // provider type or no clock it is null, and Now() takes the slower routes.
    utcClock_ = dynamic_cast<const UtcTimeProvider*>(clock_.get());
    logger_ = context_ ? context_->Logger() : nullptr;
}

void FeatureChallenge::SetState(std::int32_t progress, UtcTime startTime, UtcTime endTime) {
    progress_ = progress;
    startTime_ = startTime;
    endTime_ = endTime;
}

std::optional<UtcTime> FeatureChallenge::StartTime() const {
    return IsStarted() ? std::optional<UtcTime>(startTime_) : std::nullopt;
}

std::optional<UtcTime> FeatureChallenge::EndTime() const {
    return IsEnded() ? std::optional<UtcTime>(endTime_) : std::nullopt;
}

// Reached only while clock_ is null. The answer is not kept, so an owner without a provider at
// binding time can supply one later.
UtcTime FeatureChallenge::AskedNow() const {
    auto clock = context_ ? context_->TimeProvider() : nullptr;
    if (!clock) {
        throw InvalidOperationException("The owner of challenge " + id_ + " has no time provider");
    }
    return clock->Now();
}

bool FeatureChallenge::IsAvailable() const {
    // CheckValid has to stand first: in the base it proves that an owner is bound, which CanStart
    // dereferences and Now() needs in order not to throw.
    return CheckValid() && CanStart(Now());
}

bool FeatureChallenge::IsOnCooldown() const {
    return context_ && cooldown_ > TimeSpan::zero() && IsEnded() && Now() < endTime_ + cooldown_;
}

bool FeatureChallenge::IsExpired() const {
    return context_ && timeout_ > TimeSpan::zero() && IsStarted() && Now() >= startTime_ + timeout_;
}

FeatureChallenge::TimeSpan FeatureChallenge::TimeLeft() const {
    if (!context_ || !IsStarted()) {
        return TimeSpan::zero();
    }
    if (timeout_ <= TimeSpan::zero()) {
        return TimeSpan::max();
    }
    const TimeSpan left = startTime_ + timeout_ - Now();
    return left > TimeSpan::zero() ? left : TimeSpan::zero();
}

std::string FeatureChallenge::GetDescription() const {
    auto provider = Localization::LocalizationProvider::Shared();
    return Localization::LocalizationExtensions::GetString(provider.get(), descriptionKey_, description_);
}

std::optional<std::string> FeatureChallenge::GetCtaImageUrl(const std::string& path) const {
    auto resolver = context_ ? context_->UrlResolver() : nullptr;
    if (!resolver) {
        return std::nullopt;
    }
    return resolver->Resolve(path);
}

bool FeatureChallenge::CanStart(UtcTime now) const {
    if (IsStarted() && (IsActive() || !repeatable_)) {
        return false;
    }
    // With an end at 10:00 and a cooldown of one hour, 10:59 is refused and 11:00 is allowed. A
    // first start carries the default end time, so an ordinary cooldown on top of it is long over.
    if (cooldown_ > TimeSpan::zero() && endTime_ + cooldown_ > now) {
        return false;
    }
    return context_->IsEnabledAndNotPaused();
}

bool FeatureChallenge::CanSetCompleted(UtcTime) const {
    return IsActive() && context_->IsEnabledAndNotPaused();
}

std::int32_t FeatureChallenge::OnSetProgress(UtcTime, std::int32_t progress, const FunnelPtr&) {
    return progress < maxProgress_ ? progress : maxProgress_;
}

std::shared_ptr<Logging::ILogger> FeatureChallenge::Logger() const {
    if (logger_) {
        return logger_;
    }
    return context_ ? context_->Logger() : nullptr;
}

FeatureChallenge::FunnelPtr FeatureChallenge::EnsureFunnel(FunnelPtr funnel, const char* source) const {
    if (funnel) {
        return funnel;
    }
    return context_->CreateFunnel(source);
}

template <typename THook> void FeatureChallenge::Guard(std::string_view methodName, const THook& hook) const {
    try {
        hook();
    } catch (...) {
        if (auto logger = Logger()) {
            logger->LogError(std::current_exception(), "{MethodName} failed", methodName);
        }
    }
}

void FeatureChallenge::RunInitialize() {
    if (initialized_) {
        return;
    }
    // Set before the hook, so a hook that throws is not run again and one that calls TryStart does
    // not recurse. Only Reset clears it, so a repeat does not initialize again.
    initialized_ = true;
    Guard("OnInitialize", [this] { OnInitialize(); });
}

// A step's announcement, kept inline in the step: the trace line is built only when it is written.
[[gnu::always_inline]] inline void FeatureChallenge::AnnounceProgressChanged(const FunnelPtr& funnel) {
    if (Logging::ILogger* logger = LoggerOrNull()) {
        if (logger->PassesMinimumLevel(Logging::LogLevel::Trace)) {
            TraceFeatureChallengeProgress(*logger, Id(), progress_, maxProgress_);
        }
    } else if (auto asked = Logger()) {
        TraceFeatureChallengeProgress(*asked, Id(), progress_, maxProgress_);
    }
    // Handles a failing hook the way Guard does, but written out; a change to one belongs in the
    // other as well.
    try {
        OnProgressChanged(funnel);
    } catch (...) {
        if (auto hookLogger = Logger()) {
            hookLogger->LogError(std::current_exception(), "{MethodName} failed",
                                 std::string_view("OnProgressChanged"));
        }
    }
}

void FeatureChallenge::AnnounceCompleted(const FunnelPtr& funnel) {
    Guard("OnCompleted", [this, &funnel] { OnCompleted(funnel); });
    if (auto logger = Logger()) {
        logger->LogTrace("{ChallengeId} completed", Id());
    }
}

bool FeatureChallenge::TryStart(FunnelPtr funnel) {
    if (!CheckValid()) {
        return false;
    }
    const UtcTime now = Now();
    funnel = EnsureFunnel(std::move(funnel), "TryStartInternal");
    // Starting an active challenge succeeds and keeps its times and progress. SetState may have
    // restored it without any hook, so the initialization is caught up here.
    if (IsActive()) {
        RunInitialize();
        return true;
    }
    if (!CanStart(now)) {
        return false;
    }
    startTime_ = now;
    endTime_ = UtcTime{};
    progress_ = 0;
    RunInitialize();
    Guard("OnStart", [this, &funnel] { OnStart(funnel); });
    if (auto logger = Logger()) {
        logger->LogTrace("{ChallengeId} started", Id());
    }
    return true;
}

bool FeatureChallenge::TrySetProgress(std::int32_t progress, const FunnelPtr& given) {
    return TrySetProgressStep(progress, given, false);
}

bool FeatureChallenge::TrySetProgressStep(std::int32_t progress, const FunnelPtr& given, bool ownerRunning) {
    if (!CheckValid()) {
        return false;
    }
    const UtcTime now = Now();
    // The given funnel is used as it is (a message's funnel reaches every challenge that counts it).
    FunnelPtr made;
    const FunnelPtr& funnel = given ? given : (made = EnsureFunnel(nullptr, "TrySetProgressInternal"));
    if (progress < 0) {
        throw ArgumentOutOfRangeException("progress");
    }
    // Asked before the rules, so repeating the current value succeeds even on an ended or paused
    // challenge, and no hook runs.
    if (progress == progress_) {
        return true;
    }
    // Every step sets the flag before the rule reads it, so a rule that throws leaves no stale answer behind.
    ownerKnownRunning_ = ownerRunning;
    const bool allowed = CanSetProgress(now);
    ownerKnownRunning_ = false;
    if (!allowed) {
        return false;
    }
    const std::int32_t old = progress_;
    // With a target of 10 and 8 stored, a request for 12 stores 10 and completes. With
    // auto-complete off the challenge stays active at 10, and a further request for 12 again
    // yields 10, which is no change and is not announced.
    progress_ = OnSetProgress(now, progress, funnel);
    if (progress_ == old) {
        return true;
    }
    const bool completes = progress_ >= maxProgress_ && autoComplete_;
    if (completes) {
        // Written before the hooks, so on the completing step OnProgressChanged already finds the
        // challenge ended; OnCompleted follows it.
        endTime_ = now;
    }
    AnnounceProgressChanged(funnel);
    if (completes) {
        AnnounceCompleted(funnel);
    }
    return true;
}

bool FeatureChallenge::TryAddProgress(std::int32_t delta, const FunnelPtr& funnel) {
    // A delta may be negative, but on a valid challenge a sum below zero throws: 3 with a delta of
    // -5 requests -2. At the other end, 5 plus 2147483647 saturates at 2147483647, which the base
    // OnSetProgress then caps at the target.
    return TrySetProgress(SaturatedSum(progress_, delta), funnel);
}

bool FeatureChallenge::TrySetCompleted(bool updateProgress, FunnelPtr funnel) {
    if (!CheckValid()) {
        return false;
    }
    const UtcTime now = Now();
    funnel = EnsureFunnel(std::move(funnel), "TrySetCompletedInternal");
    if (IsCompleted()) {
        return true;
    }
    if (!CanSetCompleted(now)) {
        return false;
    }
    endTime_ = now;
    // The target is stored directly, without OnSetProgress. When updateProgress is false, a
    // challenge at 4/10 ends at 4/10: OnCompleted runs, yet the base IsCompleted stays false and a
    // repeated call is refused by CanSetCompleted.
    if (updateProgress && progress_ < maxProgress_) {
        progress_ = maxProgress_;
        AnnounceProgressChanged(funnel);
    }
    AnnounceCompleted(funnel);
    return true;
}

void FeatureChallenge::SetProgress(std::int32_t progress, FunnelPtr funnel) {
    if (!TrySetProgress(progress, std::move(funnel))) {
        throw InvalidOperationException("Cannot update progress of challenge " + id_);
    }
}

void FeatureChallenge::AddProgress(std::int32_t delta, FunnelPtr funnel) {
    if (!TryAddProgress(delta, std::move(funnel))) {
        throw InvalidOperationException("Cannot update progress of challenge " + id_);
    }
}

void FeatureChallenge::Reset() {
    startTime_ = UtcTime{};
    endTime_ = UtcTime{};
    progress_ = 0;
    initialized_ = false;
    Guard("OnReset", [this] { OnReset(); });
}

std::string FeatureChallenge::ToString() const {
    return "{" + Id() + " " + std::to_string(progress_) + "/" + std::to_string(maxProgress_) + "}";
}

bool FeatureChallenge::operator==(const FeatureChallenge& other) const {
    // Compares the dynamic types. The std::hash of challenges uses the id alone, which still
    // agrees with this: equal challenges hash alike, and equal ids of different classes merely
    // collide.
    return typeid(*this) == typeid(other) && Id() == other.Id();
}

} // namespace Corvella::Features
