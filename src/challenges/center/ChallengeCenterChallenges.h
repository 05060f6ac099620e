#pragma once

// The challenge center's challenge types. Most follow one messenger message with a rule for the progress a
// message adds, a validity test and a start condition: one class (ChallengeCenterRuledChallenge<TMessage>)
// made from a row of rules. The others keep their own state: the sign-ins (a one-shot flag), reaching a level,
// the session time (a tick), the SKU awards (an inventory subscription), the follow (a player flag), the install
// link (another app's package and scheme), and all of a day's challenges (the campaign's daily count).

#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include "backend/cloud/PlayerSignInMode.h"
#include "challenges/ChallengeCenterDailyChallengesResetMessage.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "framework/app/ApplicationMessages.h"
#include "framework/app/IUpdatable.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/Event.h"
#include "framework/core/IDisposable.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuId.h"
#include "player/tools/ProductMessages.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IPlayer;

// The rules of a message-driven challenge; an empty rule is the default (one per message, valid, may start).
template <typename TMessage> struct ChallengeRules {
    std::function<std::int32_t(const Features::ChallengeCenterChallenge& self, TMessage& message)> Step{};
    std::function<bool(const Features::ChallengeCenterChallenge& self)> Valid{};
    std::function<bool()> MayStart{};
    // Set: the challenge repeats (or not) whatever its cooldown.
    std::optional<bool> Repeatable{};
    // Set: a fixed target instead of the definition's x.
    std::optional<std::int32_t> Target{};
};

template <typename TMessage>
class ChallengeCenterRuledChallenge : public Features::ChallengeCenterChallengeOf<TMessage> {
    using Base = Features::ChallengeCenterChallengeOf<TMessage>;

public:
    ChallengeCenterRuledChallenge(const Features::ChallengeCenterChallengeDto& record, std::int32_t target,
                                  ChallengeRules<TMessage> rules)
        : Base(record, rules.Target.value_or(target)), rules_(std::move(rules)) {
        if (rules_.Repeatable) {
            this->SetRepeatable(*rules_.Repeatable);
        }
    }

protected:
    std::int32_t OnUpdate(TMessage& message) override { return rules_.Step ? rules_.Step(*this, message) : 1; }
    bool CheckValid() const override { return Base::CheckValid() && (!rules_.Valid || rules_.Valid(*this)); }
    bool CanStart(UtcTime now) const override { return Base::CanStart(now) && (!rules_.MayStart || rules_.MayStart()); }

private:
    ChallengeRules<TMessage> rules_;
};

// Completes on a sign-in in one of its modes. `signInMode` answers the player's mode (empty: anonymous).
// With `onlyAfterSignIn` it is valid only on the one-shot flag that a sign-in sets, which it hears only once
// started: such a challenge is never offered. Otherwise it is offered to a player who is not signed in, and a
// completed one stays until its reward is taken.
class SignInChallenge final : public Features::ChallengeCenterChallengeOf<SignInCompletedMessage> {
    using Base = Features::ChallengeCenterChallengeOf<SignInCompletedMessage>;

public:
    SignInChallenge(const Features::ChallengeCenterChallengeDto& record, std::vector<Cloud::PlayerSignInMode> modes,
                    std::function<Cloud::PlayerSignInMode()> signInMode, bool onlyAfterSignIn)
        : Base(record, 1), modes_(std::move(modes)), signInMode_(std::move(signInMode)),
          onlyAfterSignIn_(onlyAfterSignIn) {}

protected:
    std::int32_t OnUpdate(SignInCompletedMessage& message) override;
    bool CheckValid() const override;
    bool CanSetProgress(UtcTime) const override { return true; }
    bool CanSetCompleted(UtcTime) const override { return true; }

private:
    std::vector<Cloud::PlayerSignInMode> modes_;
    std::function<Cloud::PlayerSignInMode()> signInMode_;
    bool onlyAfterSignIn_;
    mutable bool signedIn_ = false;
};

// Reaching level x: a won level completes it once the player's level is at least x. Valid while x is at least
// the player's level; its progress may be set whenever it is active.
class ReachLevelChallenge final : public Features::ChallengeCenterChallengeOf<PlayerLevelUpMessage> {
    using Base = Features::ChallengeCenterChallengeOf<PlayerLevelUpMessage>;

public:
    ReachLevelChallenge(const Features::ChallengeCenterChallengeDto& record, std::function<std::int32_t()> level)
        : Base(record, record.x), level_(std::move(level)) {}

protected:
    std::int32_t OnUpdate(PlayerLevelUpMessage&) override;
    bool CheckValid() const override;
    bool CanSetProgress(UtcTime) const override { return IsActive(); }

private:
    std::int32_t Level() const { return level_ ? level_() : 0; }
    std::function<std::int32_t()> level_;
};

// All of a day's daily challenges: counts the completed daily challenges; its target becomes the campaign's
// daily count when it first runs, and a new day sets its progress back to 0.
class CompleteAllDailyChallengesChallenge final
    : public Features::ChallengeCenterChallengeOf<ChallengeCenterProgressChangedMessage> {
    using Base = Features::ChallengeCenterChallengeOf<ChallengeCenterProgressChangedMessage>;

public:
    static constexpr std::int32_t UnsetTarget = 100;
    explicit CompleteAllDailyChallengesChallenge(const Features::ChallengeCenterChallengeDto& record)
        : Base(record, UnsetTarget) {}

protected:
    std::int32_t OnUpdate(ChallengeCenterProgressChangedMessage& message) override;
    void OnInitialize() override;
    void OnRegistered(IMessenger& messenger) override;
};

// Minutes of play: the application's session-time counter (seconds, read through `readSeconds`) minus its
// value when the challenge first ran, checked once a second through the update dispatcher.
class ReachSessionTimeChallenge final : public Features::ChallengeCenterChallenge {
public:
    ReachSessionTimeChallenge(const Features::ChallengeCenterChallengeDto& record,
                              std::shared_ptr<IUpdateProvider> updates, std::function<std::int32_t()> readSeconds)
        : ChallengeCenterChallenge(record, record.x), updates_(std::move(updates)),
          readSeconds_(std::move(readSeconds)) {}
    ~ReachSessionTimeChallenge() override { EndTicks(); }

    // One check of the counter (what a tick runs).
    void Tick();
    // The counter now, and its value when the challenge first ran.
    std::int32_t SessionSeconds() const { return Read(); }
    std::int32_t InitChallengeSessionTime() const noexcept { return startSeconds_; }

protected:
    void OnInitialize() override;
    void OnStart(const FunnelPtr& funnel) override;
    void OnCompleted(const FunnelPtr& funnel) override;
    void OnReset() override;

private:
    class Ticker;
    void EndTicks();
    std::int32_t Read() const { return readSeconds_ ? readSeconds_() : 0; }

    std::shared_ptr<IUpdateProvider> updates_;
    std::function<std::int32_t()> readSeconds_;
    std::shared_ptr<Ticker> ticker_;
    std::shared_ptr<IDisposable> subscription_;
    std::int32_t startSeconds_ = 0;
    std::int64_t targetSeconds_ = 0;
};

// The inventory's awards of one SKU, while the challenge runs and the feature is on: each adds its amount.
// The subscription ends with the challenge.
class AccumulateSkuChallenge final : public Features::ChallengeCenterChallenge {
public:
    using AwardHandler = std::function<void(SkuId sku, std::int64_t amount, const FunnelPtr& funnel)>;
    using AwardSource = std::function<EventSubscription(AwardHandler)>;

    AccumulateSkuChallenge(const Features::ChallengeCenterChallengeDto& record, SkuId sku, const AwardSource& awards);

    void OnAwarded(SkuId sku, std::int64_t amount, const FunnelPtr& funnel);

private:
    SkuId sku_;
    EventSubscription subscription_;
};

// The follow: may start while the player's flag "InstargamFollower" is not set; its call to action sets it
// and completes the challenge. Nobody checks that the player really follows.
class InstagramFollowChallenge final : public Features::ChallengeCenterChallenge {
public:
    static constexpr const char* FollowerKey = "InstargamFollower";
    InstagramFollowChallenge(const Features::ChallengeCenterChallengeDto& record, std::shared_ptr<IPlayer> player)
        : ChallengeCenterChallenge(record, 1), player_(std::move(player)) {}

protected:
    bool CanStart(UtcTime now) const override;
    void OnCtaDeeplink(const std::string& link) override;

private:
    std::shared_ptr<IPlayer> player_;
};

// Another app's install: `y` holds its package name and link scheme ("com.example.app,example"). May start while
// that app is not installed; when the game has the focus back while it runs, a check after a second completes
// it once the app is there.
class InstallLinkChallenge final : public Features::ChallengeCenterChallengeOf<OnApplicationFocusMessage> {
    using Base = Features::ChallengeCenterChallengeOf<OnApplicationFocusMessage>;

public:
    using InstalledCheck = std::function<bool(const std::string& package, const std::string& scheme)>;
    using Delay = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    InstallLinkChallenge(const Features::ChallengeCenterChallengeDto& record, InstalledCheck installed, Delay delay);

    const std::string& Package() const noexcept { return package_; }
    const std::string& Scheme() const noexcept { return scheme_; }
    // The check the delayed call runs.
    void CheckInstalled();

protected:
    std::int32_t OnUpdate(OnApplicationFocusMessage& message) override;
    bool CheckValid() const override { return Base::CheckValid() && !package_.empty() && !scheme_.empty(); }
    bool CanStart(UtcTime now) const override;

private:
    bool IsInstalled() const { return installed_ && installed_(package_, scheme_); }

    std::string package_;
    std::string scheme_;
    InstalledCheck installed_;
    Delay delay_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace Corvella::Tillora
