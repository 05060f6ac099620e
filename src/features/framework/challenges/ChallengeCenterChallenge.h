#pragma once

// The challenge center's challenge: a FeatureChallenge built from its definition record and a target, with the
// definition's values (group, weight, target range, habit scaling, reward, skip flag), its place in its
// campaign (index and unique id), the reward-collected and skip flags, and its saved state.
//
// From the record: the time-out is `ttc` seconds; a daily challenge repeats, after `c` seconds or one day when
// `c` is below 1; any other repeats only when `c` is above 0, after `c` seconds. Reaching the target ends it.
// Its owner (the campaign) hears of its start, progress and end, and collects its reward.
//
// ChallengeCenterChallengeOf<TMessage> counts progress from messenger messages of one type while the challenge
// runs; ChallengeCenterMessageCountChallenge<TMessage> counts one per message up to the definition's `x`.

#include "features/framework/challenges/FeatureChallenge.h"

#include "backend/localization/LocalizedTextDto.h"
#include "framework/app/Message.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/json/JsonFields.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleDto.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Corvella::Features {

enum class ChallengeCenterGroupType : std::int32_t { None = 0, Daily = 1, General = 2 };

// "None", "Daily", "General"; a value outside the enumeration as its number.
std::string ChallengeCenterGroupName(ChallengeCenterGroupType group);

// One challenge definition of a campaign record. `id` and `x` come first, so that {id, x} still builds one.
struct ChallengeCenterChallengeDto {
    // The challenge type id.
    std::string id{};
    // The default target.
    std::int32_t x = 0;
    // The group (ChallengeCenterGroupType).
    std::int32_t gId = 0;
    // The weight of the random draw; 0 or less: never drawn.
    std::int32_t w = 0;
    // The cooldown in seconds.
    std::int32_t c = 0;
    // The bounds of a scaled target.
    std::int32_t minx = 0;
    std::int32_t maxx = 0;
    std::optional<std::string> y{};
    // The habit scaling: percent and the habit property's suffix.
    std::int32_t buhpm = 0;
    std::optional<std::string> bup{};
    // Time to complete in seconds; 0: untimed.
    std::int32_t ttc = 0;
    std::optional<std::string> ctaurl{};
    bool isskip = false;
    std::optional<Localization::LocalizedTextDto> ld{};
    // The call-to-action image's content path.
    std::optional<std::string> ci{};
    // The analytics id.
    std::optional<std::string> bid{};
    Tillora::SkuBundleDto r{};
};
CORVELLA_JSON_FIELDS(ChallengeCenterChallengeDto, id, x, gId, w, c, minx, maxx, y, buhpm, bup, ttc, ctaurl, isskip, ld,
                     ci, bid, r)

// The saved state of one challenge: unique id, progress, last seen progress, start and end (Unix seconds, 0:
// unset), reward collected, cooldown in whole seconds, the challenge's data.
struct ChallengeCenterChallengeState {
    std::string n{};
    std::int32_t p = 0;
    std::int32_t pp = 0;
    std::int64_t st = 0;
    std::int64_t et = 0;
    bool rc = false;
    std::int64_t ccs = 0;
    std::vector<std::string> d{};

    bool operator==(const ChallengeCenterChallengeState&) const = default;
};
CORVELLA_JSON_FIELDS(ChallengeCenterChallengeState, n, p, pp, st, et, rc, ccs, d)

class ChallengeCenterChallenge;

// What a challenge tells its campaign, and what it asks of it.
class IChallengeCenterChallengeOwner {
public:
    virtual ~IChallengeCenterChallengeOwner() = default;
    virtual void ChallengeActivated(ChallengeCenterChallenge& challenge, const FeatureChallenge::FunnelPtr& funnel) = 0;
    virtual void ChallengeCompleted(ChallengeCenterChallenge& challenge, const FeatureChallenge::FunnelPtr& funnel) = 0;
    virtual void ChallengeProgressChanged(ChallengeCenterChallenge& challenge,
                                          const FeatureChallenge::FunnelPtr& funnel) = 0;
    // Grants the reward once; false when it was not granted (`reward` is then left alone).
    virtual bool TryCollectChallengeReward(ChallengeCenterChallenge& challenge,
                                           const FeatureChallenge::FunnelPtr& funnel,
                                           std::shared_ptr<const Tillora::SkuBundle>& reward) = 0;
    // The saved state changed outside a progress step.
    virtual void ChallengeStateChanged(ChallengeCenterChallenge& challenge) = 0;
    // The most daily challenges a day offers.
    virtual std::int32_t DailyChallengesPerDay() const = 0;
};

class ChallengeCenterChallenge : public FeatureChallenge {
public:
    // ArgumentOutOfRangeException naming "MaxProgress" for a negative target.
    ChallengeCenterChallenge(const ChallengeCenterChallengeDto& record, std::int32_t maxProgress);

    const ChallengeCenterChallengeDto& Record() const noexcept { return *record_; }

    // Binds the feature and the campaign and makes the unique id from the index set before.
    void Initialize(IFeatureChallengeContext* feature, IChallengeCenterChallengeOwner* campaign);
    IChallengeCenterChallengeOwner* Campaign() const noexcept { return campaign_; }

    // The index, the id and the group's name: "3WinXLevelsDaily".
    const std::string& UniqueId() const noexcept { return uniqueId_; }
    std::int32_t Index() const noexcept { return index_; }
    void SetIndex(std::int32_t index) noexcept { index_ = index; }

    ChallengeCenterGroupType GroupId() const noexcept { return group_; }
    std::int32_t Weight() const noexcept { return record_->w; }
    std::int32_t DefaultX() const noexcept { return record_->x; }
    std::int32_t MinX() const noexcept { return record_->minx; }
    std::int32_t MaxX() const noexcept { return record_->maxx; }
    std::string YParam() const { return record_->y.value_or(std::string()); }
    std::int32_t UserHabitPercentModifier() const noexcept { return record_->buhpm; }
    std::string UserHabitBackendParam() const { return record_->bup.value_or(std::string()); }
    std::string AnalyticsId() const { return record_->bid.value_or(std::string()); }
    bool IsSkippable() const noexcept { return record_->isskip; }
    double HabitValue() const noexcept { return habitValue_; }
    void SetHabitValue(double value) noexcept { habitValue_ = value; }
    const std::vector<std::string>& Data() const noexcept { return data_; }
    // General and drawn by weight.
    bool IsGeneralRandom() const noexcept { return group_ == ChallengeCenterGroupType::General && record_->w > 0; }
    // Read-only.
    const std::shared_ptr<const Tillora::SkuBundle>& Reward() const noexcept { return reward_; }

    std::int32_t LastSeenProgress() const noexcept { return lastSeenProgress_; }
    void SetLastSeenProgress(std::int32_t progress) noexcept { lastSeenProgress_ = progress; }
    // The screens showed the current progress.
    void SetProgressViewed();

    bool IsRewardCollected() const noexcept { return collected_; }
    void SetCollected(bool collected) noexcept { collected_ = collected; }
    void SetRewardCollected(bool collected) noexcept { collected_ = collected; }
    bool CanCollectReward() const { return IsCompleted() && !collected_; }
    // The campaign's grant of this challenge's reward; false without a campaign.
    bool TryCollectReward(const FunnelPtr& funnel, std::shared_ptr<const Tillora::SkuBundle>& reward);

    bool IsSkipped() const noexcept { return isSkipped_; }
    void SetSkipped(bool skipped) noexcept { isSkipped_ = skipped; }
    bool IsAppearAfterSkip() const noexcept { return isAppearAfterSkip_; }
    void SetAppearAfterSkip(bool appear) noexcept { isAppearAfterSkip_ = appear; }

    // Runs OnCtaDeeplink with the call-to-action link, when there is one; an error is logged.
    void InvokeCtaDeeplink();

    ChallengeCenterChallengeState GetSerializableState() const;
    // Applies a saved state; no hook runs. A saved cooldown applies only to a challenge without one of its own.
    void ResetState(const ChallengeCenterChallengeState& state);

protected:
    void OnStart(const FunnelPtr& funnel) override;
    void OnCompleted(const FunnelPtr& funnel) override;
    void OnProgressChanged(const FunnelPtr& funnel) override;
    void OnReset() override;
    virtual void OnCtaDeeplink(const std::string&) {}

private:
    // The step's owner and flags first; the definition, kept apart, is only read at the campaign's choices.
    IChallengeCenterChallengeOwner* campaign_ = nullptr;
    ChallengeCenterGroupType group_;
    bool collected_ = false;
    bool isSkipped_ = false;
    bool isAppearAfterSkip_ = false;
    std::int32_t lastSeenProgress_ = 0;
    std::int32_t index_ = 0;
    double habitValue_ = 0;
    std::shared_ptr<const Tillora::SkuBundle> reward_;
    std::unique_ptr<const ChallengeCenterChallengeDto> record_;
    std::vector<std::string> data_;
    std::string uniqueId_;
};

template <typename TMessage>
requires std::derived_from<TMessage, Message>
class ChallengeCenterChallengeOf : public ChallengeCenterChallenge {
public:
    ChallengeCenterChallengeOf(const ChallengeCenterChallengeDto& record, std::int32_t maxProgress)
        : ChallengeCenterChallenge(record, maxProgress) {}
    ~ChallengeCenterChallengeOf() override { UnregisterAll(); }

    // Messages received since the start.
    std::int32_t Impressions() const noexcept { return impressions_; }
    bool IsListening() const {
        return messenger_ && messenger_->IsRegistered(std::type_index(typeid(TMessage)), recipientKey_, {});
    }

    // Inline into the messenger's handler: a message may reach many challenges.
    [[gnu::always_inline]] void Receive(TMessage& message) {
        // A running owner is asked once; a paused one still counts the impression, and the step is refused.
        const bool running = IsEnabledAndNotPaused();
        if (!running && !IsEnabled()) {
            return;
        }
        ++impressions_;
        try {
            const std::int32_t delta = OnUpdate(message);
            const bool added = running ? this->TryAddProgressWhileRunning(delta, message.Funnel())
                                       : this->TryAddProgress(delta, message.Funnel());
            if (!added) {
                if (auto logger = Logger()) {
                    logger->LogWarning("Failed to update progress of the challenge '{Challenge}'", Id());
                }
            }
        } catch (...) {
            if (auto logger = Logger()) {
                logger->LogError(std::current_exception(), "{MethodName} failed", "Receive");
            }
        }
    }

protected:
    // The progress one message adds.
    virtual std::int32_t OnUpdate(TMessage&) { return 1; }
    // Registers the other messages a type listens to, on the same messenger; they end with the registration.
    virtual void OnRegistered(IMessenger&) {}

    void OnInitialize() override { Register(); }
    void OnStart(const FunnelPtr& funnel) override {
        ChallengeCenterChallenge::OnStart(funnel);
        impressions_ = 0;
        Register();
    }
    void OnCompleted(const FunnelPtr& funnel) override {
        ChallengeCenterChallenge::OnCompleted(funnel);
        UnregisterAll();
    }
    void OnReset() override {
        UnregisterAll();
        impressions_ = 0;
        ChallengeCenterChallenge::OnReset();
    }

    // Registers `handler` for TOther under this challenge's key (from OnRegistered).
    template <typename TOther> void Listen(IMessenger& messenger, std::function<void(TOther&)> handler) {
        MessengerExtensions::Register<TOther, ChallengeCenterChallengeOf>(
            messenger, *this,
            [handler = std::move(handler)](ChallengeCenterChallengeOf&, TOther& message) { handler(message); });
    }

private:
    void Register() {
        if (IsListening()) {
            return;
        }
        auto* context = Context();
        auto messenger = context ? context->Messenger() : nullptr;
        if (!messenger) {
            return;
        }
        // The messenger is kept so that the registration ends with this challenge even when the owner is gone.
        messenger_ = std::move(messenger);
        // The key of the complete object, kept: in the destructor the object is no longer complete.
        recipientKey_ = detail::RecipientKey(*this);
        MessengerExtensions::Register<TMessage>(
            *messenger_, *this, [](ChallengeCenterChallengeOf& self, TMessage& message) { self.Receive(message); });
        OnRegistered(*messenger_);
    }

    void UnregisterAll() {
        if (messenger_) {
            messenger_->UnregisterAll(recipientKey_);
            messenger_.reset();
        }
    }

    std::shared_ptr<IMessenger> messenger_;
    void* recipientKey_ = nullptr;
    std::int32_t impressions_ = 0;
};

template <typename TMessage>
requires std::derived_from<TMessage, Message>
class ChallengeCenterMessageCountChallenge : public ChallengeCenterChallengeOf<TMessage> {
public:
    explicit ChallengeCenterMessageCountChallenge(const ChallengeCenterChallengeDto& record)
        : ChallengeCenterChallengeOf<TMessage>(record, record.x) {}
};

} // namespace Corvella::Features
