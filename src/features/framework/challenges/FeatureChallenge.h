#pragma once

// FeatureChallenge: one task a feature sets the player, reaching `MaxProgress` (optionally within a time-out,
// optionally repeatable after a cooldown). The base keeps the start and end times and the progress, applies
// the rules for starting, progressing and completing on the owner's clock and calls the hooks that the
// owner's challenge types fill:
//
//   not started --TryStart--> active --reach the target / TrySetCompleted--> ended
//   ended --TryStart (repeatable, cooldown over)--> active;   any --Reset--> not started
//
// Refusals are `false`; only the non-Try forms and the argument guards throw. A throwing hook is logged to the
// owner's logger and the operation goes on. Identity is the id together with the concrete class.
// Main thread only.

#include "features/framework/challenges/IFeatureChallengeContext.h"

#include "framework/common/IntProgress.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Features {

class FeatureChallenge {
public:
    using TimeSpan = UtcTime::duration;
    using FunnelPtr = std::shared_ptr<const Funnel>;

    explicit FeatureChallenge(std::string id);
    virtual ~FeatureChallenge() = default;
    FeatureChallenge(const FeatureChallenge&) = delete;
    FeatureChallenge& operator=(const FeatureChallenge&) = delete;

    virtual const std::string& Id() const { return id_; }

    // Settings.
    void SetDescriptionText(std::string text) { description_ = std::move(text); }
    void SetDescriptionKey(std::string key) { descriptionKey_ = std::move(key); }
    const std::string& CtaDeeplink() const noexcept { return ctaDeeplink_; }
    void SetCtaDeeplink(std::string link) { ctaDeeplink_ = std::move(link); }
    const std::string& CtaImagePath() const noexcept { return ctaImagePath_; }
    void SetCtaImagePath(std::string path) { ctaImagePath_ = std::move(path); }
    bool Repeatable() const noexcept { return repeatable_; }
    void SetRepeatable(bool repeatable) noexcept { repeatable_ = repeatable; }
    // Zero: a repeat may start at once after an end.
    TimeSpan Cooldown() const noexcept { return cooldown_; }
    void SetCooldown(TimeSpan cooldown) noexcept { cooldown_ = cooldown; }
    // Zero: no time limit.
    TimeSpan Timeout() const noexcept { return timeout_; }
    void SetTimeout(TimeSpan timeout) noexcept { timeout_ = timeout; }
    bool AutoComplete() const noexcept { return autoComplete_; }
    void SetAutoComplete(bool autoComplete) noexcept { autoComplete_ = autoComplete; }
    // ArgumentOutOfRangeException naming "MaxProgress" for a negative value.
    void SetMaxProgress(std::int32_t maxProgress);

    // Binds the owner. Rebinding to a different owner while one is bound is an InvalidOperationException;
    // binding the same owner again or nothing (which unbinds) is allowed.
    void SetContext(IFeatureChallengeContext* context);
    IFeatureChallengeContext* Context() const noexcept { return context_; }

    // Restores a saved state; no hook runs. A default time point is "unset".
    void SetState(std::int32_t progress, UtcTime startTime, UtcTime endTime);

    // Clock state.
    std::optional<UtcTime> StartTime() const;
    std::optional<UtcTime> EndTime() const;
    bool IsStarted() const noexcept { return startTime_ != UtcTime{}; }
    bool IsEnded() const noexcept { return endTime_ != UtcTime{}; }
    bool IsActive() const noexcept { return IsStarted() && !IsEnded(); }
    bool IsEnabled() const { return context_ && context_->IsEnabled(); }
    // Inline: every message a running challenge receives asks it first.
    [[gnu::always_inline]] bool IsEnabledAndNotPaused() const { return context_ && context_->IsEnabledAndNotPaused(); }
    bool IsValid() const { return CheckValid(); }
    bool IsAvailable() const;
    bool HasCooldown() const noexcept { return cooldown_ > TimeSpan::zero(); }
    bool IsOnCooldown() const;
    bool IsExpired() const;
    // Zero without an owner or before the start; the largest span without a time-out; else what is left of it.
    TimeSpan TimeLeft() const;

    virtual IntProgress Progress() const { return IntProgress(progress_, maxProgress_); }
    virtual std::int32_t MaxProgress() const { return maxProgress_; }
    // The target was reached and the challenge ended.
    virtual bool IsCompleted() const { return progress_ >= maxProgress_ && IsEnded(); }

    // The localized description (the key's text, else the fallback text).
    std::string Description() const { return GetDescription(); }
    // The call-to-action image address; nothing without an owner or its resolver.
    std::optional<std::string> CtaImageUrl() const { return GetCtaImageUrl(ctaImagePath_); }

    // Each Try form is false at once when the challenge is not valid; a missing funnel is made by the owner.
    bool TryStart(FunnelPtr funnel = nullptr);
    // ArgumentOutOfRangeException naming "progress" for a negative value.
    bool TrySetProgress(std::int32_t progress, const FunnelPtr& funnel = nullptr);
    bool TryAddProgress(std::int32_t delta, const FunnelPtr& funnel = nullptr);
    bool TrySetCompleted(bool updateProgress, FunnelPtr funnel = nullptr);
    // As the Try forms; a refusal is the InvalidOperationException "Cannot update progress of challenge {id}".
    void SetProgress(std::int32_t progress, FunnelPtr funnel = nullptr);
    void AddProgress(std::int32_t delta, FunnelPtr funnel = nullptr);

    // Back to not started: start, end, progress and the initialized flag are cleared, then OnReset runs.
    void Reset();

    // "{id progress/max}".
    std::string ToString() const;

    bool operator==(const FeatureChallenge& other) const;

protected:
    virtual std::string GetDescription() const;
    virtual std::optional<std::string> GetCtaImageUrl(const std::string& path) const;
    // Base: an owner is bound.
    virtual bool CheckValid() const { return context_ != nullptr; }
    virtual bool CanStart(UtcTime now) const;
    virtual bool CanSetCompleted(UtcTime now) const;
    // Inline, so that a step of a type keeping the base rule runs it without a call.
    virtual bool CanSetProgress(UtcTime now) const {
        if (!IsActive()) {
            return false;
        }
        if (timeout_ > TimeSpan::zero() && now > startTime_ + timeout_) {
            return false;
        }
        return ownerKnownRunning_ || context_->IsEnabledAndNotPaused();
    }
    virtual void OnStart(const FunnelPtr& funnel) = 0;
    virtual void OnCompleted(const FunnelPtr& funnel) = 0;
    // The value to store for a requested progress; base: capped at MaxProgress.
    virtual std::int32_t OnSetProgress(UtcTime now, std::int32_t progress, const FunnelPtr& funnel);
    virtual void OnProgressChanged(const FunnelPtr& funnel) = 0;
    virtual void OnInitialize() {}
    virtual void OnReset() {}

    std::int32_t RawProgress() const noexcept { return progress_; }
    // A progress step of a message the challenge received right after finding its owner enabled and not paused:
    // as TryAddProgress, but the base progress rule does not ask the owner once more.
    bool TryAddProgressWhileRunning(std::int32_t delta, const FunnelPtr& funnel) {
        return TrySetProgressStep(SaturatedSum(progress_, delta), funnel, true);
    }
    // The owner's logger; null without an owner.
    std::shared_ptr<Logging::ILogger> Logger() const;

private:
    // The house provider (final) is read without its own virtual call.
    UtcTime Now() const { return utcClock_ ? utcClock_->Now() : clock_ ? clock_->Now() : AskedNow(); }
    UtcTime AskedNow() const;
    bool TrySetProgressStep(std::int32_t progress, const FunnelPtr& given, bool ownerRunning);
    // Widened, so that a large delta saturates instead of wrapping into a negative progress.
    static std::int32_t SaturatedSum(std::int32_t progress, std::int32_t delta) noexcept {
        const std::int64_t sum = static_cast<std::int64_t>(progress) + delta;
        const std::int64_t top = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(sum > top ? top : sum);
    }
    FunnelPtr EnsureFunnel(FunnelPtr funnel, const char* source) const;
    void RunInitialize();
    void AnnounceProgressChanged(const FunnelPtr& funnel);
    void AnnounceCompleted(const FunnelPtr& funnel);
    // Runs a hook; an exception is logged as "{MethodName} failed" and swallowed.
    template <typename THook> void Guard(std::string_view methodName, const THook& hook) const;
    // The owner's logger and clock, kept from the binding (asked again while the owner has none).
    Logging::ILogger* LoggerOrNull() const noexcept { return logger_.get(); }

    // What a progress step reads and writes comes first, together, so that a message reaching many challenges
    // touches few cache lines of each; the texts follow.
    IFeatureChallengeContext* context_ = nullptr;
    std::shared_ptr<const ITimeProvider> clock_;
    // clock_ when it is the house provider.
    const UtcTimeProvider* utcClock_ = nullptr;
    std::shared_ptr<Logging::ILogger> logger_;
    UtcTime startTime_{};
    UtcTime endTime_{};
    TimeSpan timeout_{};
    TimeSpan cooldown_{};
    std::int32_t progress_ = 0;
    std::int32_t maxProgress_ = 0;
    bool autoComplete_ = true;
    bool repeatable_ = false;
    bool initialized_ = false;
    // Set only while CanSetProgress runs for a step whose owner was just found enabled and not paused.
    bool ownerKnownRunning_ = false;
    std::string id_;
    std::string ctaDeeplink_;
    std::string ctaImagePath_;
    std::string description_;
    std::string descriptionKey_;
};

} // namespace Corvella::Features

template <> struct std::hash<Corvella::Features::FeatureChallenge> {
    std::size_t operator()(const Corvella::Features::FeatureChallenge& challenge) const noexcept {
        return std::hash<std::string>{}(challenge.Id());
    }
};
