/*
 * Turns game events into challenge progress. The message-driven classes answer OnUpdate with the
 * progress a message adds, 0 for none, while the session time, the SKU awards, the follow and the
 * install check call a TryAdd or TrySet method themselves. The validity and start tests read the
 * state those events change, such as the sign-in flag or the follower flag. Work that may be
 * called back late, the ticks and the delayed install check, is cut off from a challenge that has
 * gone.
 */
#include "challenges/center/ChallengeCenterChallenges.h"

#include "player/record/IPlayer.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

std::int32_t SignInChallenge::OnUpdate(SignInCompletedMessage& message) {
    // Set before the mode test, so a sign-in in a mode outside the list also makes the next
    // CheckValid answer true.
    signedIn_ = true;
    if (std::find(modes_.begin(), modes_.end(), message.SignInMode()) == modes_.end()) {
        return 0;
    }
    TrySetCompleted(true, message.Funnel());
    return MaxProgress();
}

bool SignInChallenge::CheckValid() const {
    // Asking uses the flag up, although the method is const: after a sign-in the first call
    // answers true without consulting the base, and the next one falls through to the ordinary
    // tests.
    if (signedIn_) {
        signedIn_ = false;
        return true;
    }
    if (onlyAfterSignIn_) {
        return false;
    }
    const auto mode = signInMode_ ? signInMode_() : Cloud::PlayerSignInMode::Anonimous;
    return Base::CheckValid() && (mode == Cloud::PlayerSignInMode::Anonimous || IsCompleted());
}

std::int32_t ReachLevelChallenge::OnUpdate(PlayerLevelUpMessage&) {
    return Level() >= MaxProgress() ? MaxProgress() : 0;
}

bool ReachLevelChallenge::CheckValid() const {
    // With a target of 10, level 10 is still valid and level 11 is not. OnUpdate completes at
    // level 10, so equality must not make the challenge invalid.
    return Base::CheckValid() && MaxProgress() >= Level();
}

std::int32_t CompleteAllDailyChallengesChallenge::OnUpdate(ChallengeCenterProgressChangedMessage& message) {
    const auto& challenge = message.Challenge();
    return challenge && challenge->Progress().Value() >= challenge->MaxProgress() &&
                   challenge->GroupId() == Features::ChallengeCenterGroupType::Daily
               ? 1
               : 0;
}

void CompleteAllDailyChallengesChallenge::OnInitialize() {
    if (auto* campaign = Campaign()) {
        // A negative daily count becomes a target of 0. Without a campaign the target stays at
        // UnsetTarget.
        SetMaxProgress(std::max(campaign->DailyChallengesPerDay(), 0));
    }
    Base::OnInitialize();
}

void CompleteAllDailyChallengesChallenge::OnRegistered(IMessenger& messenger) {
    Listen<ChallengeCenterDailyChallengesResetMessage>(messenger, [this](ChallengeCenterDailyChallengesResetMessage&) {
        // A new day: the count starts again, the challenge keeps its start and end.
        const auto start = StartTime().value_or(UtcTime{});
        const auto end = EndTime().value_or(UtcTime{});
        SetState(0, start, end);
    });
}

// The dispatcher's tick, held by the challenge; a tick after the challenge is gone does nothing.
class ReachSessionTimeChallenge::Ticker final : public IUpdatable {
public:
    explicit Ticker(ReachSessionTimeChallenge* owner) : owner_(owner) {}
    void Update() override {
        if (owner_) {
            owner_->Tick();
        }
    }
    void Detach() noexcept { owner_ = nullptr; }

private:
    ReachSessionTimeChallenge* owner_;
};

void ReachSessionTimeChallenge::OnInitialize() {
    // Taken again on each initialization, even when the early return below keeps the existing
    // subscription.
    startSeconds_ = Read();
    targetSeconds_ = static_cast<std::int64_t>(MaxProgress()) * 60;
    if (!updates_ || subscription_) {
        return;
    }
    // The dispatcher is given the ticker and not the challenge, so EndTicks can break the link
    // whoever else still holds the ticker.
    ticker_ = std::make_shared<Ticker>(this);
    subscription_ = updates_->Subscribe(ticker_, std::chrono::seconds(1));
}

void ReachSessionTimeChallenge::OnStart(const FunnelPtr& funnel) {
    targetSeconds_ = static_cast<std::int64_t>(MaxProgress()) * 60;
    ChallengeCenterChallenge::OnStart(funnel);
}

void ReachSessionTimeChallenge::Tick() {
    try {
        const std::int32_t now = Read();
        // With a counter of 120 at the start and a target of 5 minutes, the target is 300 seconds
        // and the test first passes at 420. The subtraction is done in 64 bits so that it cannot
        // overflow.
        if (static_cast<std::int64_t>(now) - startSeconds_ >= targetSeconds_ && IsActive()) {
            TryAddProgress(now, Funnel::CreateDefault());
        }
    } catch (...) {
        // An exception stops here, so it does not reach the caller of the tick, and the
        // subscription stays for another try.
        if (auto logger = Logger()) {
            logger->LogError(std::current_exception(), "{MethodName} failed", "Tick");
        }
    }
}

void ReachSessionTimeChallenge::OnCompleted(const FunnelPtr& funnel) {
    ChallengeCenterChallenge::OnCompleted(funnel);
    EndTicks();
}

void ReachSessionTimeChallenge::OnReset() {
    EndTicks();
    ChallengeCenterChallenge::OnReset();
}

void ReachSessionTimeChallenge::EndTicks() {
    if (ticker_) {
        // Detached before the subscription is disposed, so a late Update finds no owner. Both
        // members are reset, which makes a second call, such as the destructor's after
        // OnCompleted, do nothing.
        ticker_->Detach();
        ticker_.reset();
    }
    if (subscription_) {
        subscription_->Dispose();
        subscription_.reset();
    }
}

AccumulateSkuChallenge::AccumulateSkuChallenge(const Features::ChallengeCenterChallengeDto& record, SkuId sku,
                                               const AwardSource& awards)
    : ChallengeCenterChallenge(record, record.x), sku_(sku) {
    if (awards) {
        subscription_ = awards([this](SkuId awarded, std::int64_t amount, const FunnelPtr& funnel) {
            OnAwarded(awarded, amount, funnel);
        });
    }
}

void AccumulateSkuChallenge::OnAwarded(SkuId sku, std::int64_t amount, const FunnelPtr& funnel) {
    if (sku != sku_ || !IsEnabled() || !IsActive()) {
        return;
    }
    try {
        const std::int64_t top = std::numeric_limits<std::int32_t>::max();
        // Progress is 32 bits wide and an award 64: an amount of 3000000000 adds 2147483647, and
        // an amount of -5 adds 0.
        const auto delta = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, top));
        if (!TryAddProgress(delta, funnel)) {
            if (auto logger = Logger()) {
                logger->LogWarning("Failed to update progress of the challenge '{Challenge}'", Id());
            }
        }
    } catch (...) {
        if (auto logger = Logger()) {
            logger->LogError(std::current_exception(), "{MethodName} failed", "OnAwarded");
        }
    }
}

bool InstagramFollowChallenge::CanStart(UtcTime now) const {
    if (!ChallengeCenterChallenge::CanStart(now)) {
        return false;
    }
    bool follower = false;
    // Without a player, or without a stored flag, the base's answer stands and the challenge may
    // start.
    return !(player_ && KeyValueStorageExtensions::TryGetBool(player_->Vars(), FollowerKey, follower) && follower);
}

void InstagramFollowChallenge::OnCtaDeeplink(const std::string&) {
    if (player_) {
        KeyValueStorageExtensions::SetBool(player_->Vars(), FollowerKey, true);
    }
    TrySetProgress(MaxProgress());
}

namespace {

// "package,scheme": both parts, or none when there are not exactly two.
std::pair<std::string, std::string> SplitInstallTarget(const std::string& text) {
    const auto comma = text.find(',');
    // "com.example.app,example" gives both parts; "a" and "a,b,c" give two empty strings, which
    // CheckValid then turns down.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        return {};
    }
    return {text.substr(0, comma), text.substr(comma + 1)};
}

} // namespace

InstallLinkChallenge::InstallLinkChallenge(const Features::ChallengeCenterChallengeDto& record,
                                           InstalledCheck installed, Delay delay)
    : Base(record, 1), installed_(std::move(installed)), delay_(std::move(delay)) {
    std::tie(package_, scheme_) = SplitInstallTarget(record.y.value_or(std::string()));
}

bool InstallLinkChallenge::CanStart(UtcTime now) const {
    return Base::CanStart(now) && !IsInstalled();
}

std::int32_t InstallLinkChallenge::OnUpdate(OnApplicationFocusMessage& message) {
    if (message.Focus() && IsActive()) {
        if (delay_) {
            // The delayed call holds a weak reference to a token the challenge owns. Once the
            // challenge is destroyed the token has expired, and `this` is not touched.
            std::weak_ptr<char> alive = alive_;
            delay_(std::chrono::seconds(1), [this, alive] {
                if (!alive.expired()) {
                    CheckInstalled();
                }
            });
        } else {
            CheckInstalled();
        }
    }
    // The message itself adds nothing; CheckInstalled sets the progress.
    return 0;
}

void InstallLinkChallenge::CheckInstalled() {
    // Tested again because the challenge may have ended during the delay.
    if (!IsActive() || !IsInstalled()) {
        return;
    }
    if (auto logger = Logger()) {
        logger->LogDebug("Package {Package} ({Scheme}) is installed", package_, scheme_);
    }
    TrySetProgress(1);
}

} // namespace Corvella::Tillora
