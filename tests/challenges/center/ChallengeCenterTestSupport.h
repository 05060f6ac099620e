#pragma once

// The owners of the challenge-center challenges under test: a feature (clock, messenger, switches, logs) and a
// campaign that records what its challenges tell it.

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/LoggerFactory.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/record/IPlayer.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuId.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;

// 2026-01-01 12:00 UTC.
inline const UtcTime ChallengeTestNoon = UtcTime{std::chrono::seconds{1'767'268'800}};

// The context a challenge sees as its feature. It can be switched off through enabled but never
// paused, and it offers no URL resolver.
class ChallengeFeatureFake final : public Features::IFeatureChallengeContext {
public:
    explicit ChallengeFeatureFake(Logging::LogLevel level = Logging::LogLevel::Trace);
    ~ChallengeFeatureFake() override;

    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger; }
    std::shared_ptr<const Features::IUrlResolver> UrlResolver() const override { return nullptr; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return time; }
    bool IsEnabled() const override { return enabled; }
    bool IsPaused() const override { return false; }
    // IsPaused() is fixed to false here, so this always equals enabled.
    bool IsEnabledAndNotPaused() const override { return IsEnabled() && !IsPaused(); }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source) const override;

    // The texts logged through logger, at or above the level given to the constructor.
    std::vector<std::string> Messages() const { return logs->Messages(); }

    // One clock serves both the time provider and the log recorder, so moving it moves the two
    // together. It must stay declared before time, whose initialiser copies this pointer.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(ChallengeTestNoon);
    std::shared_ptr<UtcTimeProvider> time = std::make_shared<UtcTimeProvider>(clock);
    // Set in the constructor's body together with logger, since both come out of one logger
    // factory.
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    bool enabled = true;
};

// The player's level, language and variables, set by the test.
class ChallengePlayerFake final : public IPlayer {
public:
    ~ChallengePlayerFake() override;

    // The user id, original id and group all return the same member, so setting text changes the
    // three at once. They return references, which is why the value lives in a field.
    const std::string& UserId() const override { return text; }
    const std::string& OriginalUserId() const override { return text; }
    const std::string& DiffGroup() const override { return text; }
    UtcTime InstallTime() const override { return {}; }
    UtcTime LastSessionStartTime() const override { return {}; }
    std::int32_t SessionCount() const override { return 0; }
    std::int32_t DaysActive() const override { return 0; }
    std::int32_t Level() const override { return level; }
    bool IsPayer() const override { return false; }
    Decimal MedianPurchase() const override { return {}; }
    Decimal LifetimeValue() const override { return {}; }
    std::int32_t DepositCount() const override { return 0; }
    UtcTime LastPurchaseTime() const override { return {}; }
    const std::string& Language() const override { return language; }
    // Without a value until a test or SetCountry() gives one, which differs from an empty country.
    const std::optional<std::string>& Country() const override { return country; }
    void SetCountry(const std::string& value) override { country = value; }
    std::string Name() const override { return "Player"; }
    std::int32_t AvatarIndex() const override { return -1; }
    // Vars() and Features() hand out the same store: a value written through one is read through
    // the other, and equal keys overwrite each other.
    IPlayerKeyValueStorage& Vars() override { return vars; }
    IPlayerKeyValueStorage& Features() override { return vars; }
    IPlayerInventory& Inventory() override;
    IPlayerPaymentHistory& Payments() override;

    // A plain map behind the key-value interface. The map is public, so tests can fill or read it
    // without going through SetValue().
    class Variables final : public IPlayerKeyValueStorage {
    public:
        ~Variables() override;
        bool TryGetValue(std::string_view key, std::string& value) const override;
        void SetValue(std::string_view key, std::optional<std::string> value) override;
        std::int32_t Count() const override { return static_cast<std::int32_t>(values.size()); }
        // Returns copies in key order, not in the order of insertion; changing the result does not
        // touch the store.
        std::vector<std::pair<std::string, std::string>> Items() const override {
            return {values.begin(), values.end()};
        }
        // The transparent std::less<> lets TryGetValue() search with a string_view without
        // building a string first.
        std::map<std::string, std::string, std::less<>> values;
    };

    std::string text;
    std::int32_t level = 0;
    std::string language = "en";
    std::optional<std::string> country;
    Variables vars;
};

// Takes the place of a campaign for challenges under test. It keeps no list of them and decides
// nothing about their order; it writes down the notices and settles reward requests by asking the
// challenge itself.
class ChallengeCampaignFake final : public Features::IChallengeCenterChallengeOwner {
public:
    ~ChallengeCampaignFake() override;

    void ChallengeActivated(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    void ChallengeCompleted(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    void ChallengeProgressChanged(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    // Adds no line to heard by itself, so tests see a collection through the result, the reward
    // and the challenge's state.
    bool TryCollectChallengeReward(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel,
                                   std::shared_ptr<const SkuBundle>& reward) override;
    void ChallengeStateChanged(Features::ChallengeCenterChallenge& challenge) override;
    std::int32_t DailyChallengesPerDay() const override { return dailyPerDay; }

    // "activated <unique id>", "progress <unique id> <n>", "completed <unique id>", "changed <unique id>".
    std::vector<std::string> heard;
    // Returned by DailyChallengesPerDay() on each call, so a change takes effect at the next
    // question.
    std::int32_t dailyPerDay = 3;
};

// What a challenge-center campaign needs of its feature: the feature's switches, and a record of its notices and
// of the rewards granted to a player's inventory that may refuse them.
class ChallengeCampaignOwnerFake final : public Features::IFeatureCampaignContext,
                                         public IChallengeCenterCampaignOwner {
public:
    // Takes a reference, so there is always a feature, but keeps only its address. Declare the
    // feature before this owner so that it is destroyed after it.
    explicit ChallengeCampaignOwnerFake(ChallengeFeatureFake& feature) : feature_(&feature) {}
    ~ChallengeCampaignOwnerFake() override;

    // The campaign's context.
    bool IsRequired() const override { return false; }
    // Read from the feature on each call, so switching enabled in the middle of a test is seen at
    // once by the campaign.
    bool IsInitializedAndEnabled() const override { return feature_->enabled; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return feature_->logger; }
    std::shared_ptr<IMessenger> Messenger() const override { return feature_->messenger; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return feature_->time; }
    std::shared_ptr<const Features::IUrlResolver> ContentUrlResolver() const override { return nullptr; }
    // No triggers are available: the factory here and the context below are both null.
    std::shared_ptr<Features::IFeatureTriggerFactory> TriggerFactory() const override { return nullptr; }
    Features::IFeatureTriggerContext* TriggerContext() override { return nullptr; }
    // The campaign passed in is ignored; all of them follow the feature's single switch.
    bool IsCampaignEnabled(const Features::FeatureCampaign&) const override { return feature_->enabled; }

    // The campaign's owner.
    bool IsFeatureEnabled() const override { return feature_->enabled; }
    // Pausing belongs to this owner, not to the feature. Setting paused changes the answer here,
    // while the feature's own IsPaused() stays false.
    bool IsFeaturePaused() const override { return paused; }
    FunnelPtr CreateFunnel(const std::string& source) const override { return feature_->CreateFunnel(source); }
    void OnChallengeActivated(ChallengeCenterCampaign&, ChallengeRef challenge, const FunnelPtr&) override;
    void OnChallengeProgressChanged(ChallengeCenterCampaign&, ChallengeRef challenge, const FunnelPtr&) override;
    void OnChallengeCompleted(ChallengeCenterCampaign&, ChallengeRef challenge, const FunnelPtr&) override;
    void OnChallengeSkipped(ChallengeCenterCampaign&, ChallengeRef challenge, const FunnelPtr&) override;
    // The campaign is not named in the line, so a test with two campaigns on one owner cannot tell
    // their resets apart.
    void OnDailyChallengesReset(ChallengeCenterCampaign&) override { heard.push_back("reset"); }
    void OnChallengeRewardCollected(ChallengeCenterCampaign&, ChallengeRef challenge, const SkuBundle&,
                                    const FunnelPtr&) override;
    bool GrantReward(const SkuBundle& reward, const std::string& sender, const FunnelPtr&) override;
    // Counts the calls and drops the flag. A test can compare the count before and after a step to
    // see whether the step asked for a save.
    void MarkStateDirty(bool) override { ++dirty; }
    bool HasNonDefaultCampaigns() const override { return hasNonDefault; }

    // "activated <unique id>", "completed ...", "skipped ...", "collected ...", "reset".
    std::vector<std::string> heard;
    // The coins granted, and the senders of the grants.
    std::int64_t coins = 0;
    std::vector<std::string> senders;
    // While set, GrantReward() returns false and counts nothing, which lets a test follow what a
    // campaign does when its payment fails.
    bool refuseGrants = false;
    bool hasNonDefault = false;
    bool paused = false;
    std::int32_t dirty = 0;
    // Called when a reward is heard of (after "collected ..." is recorded).
    std::function<void(ChallengeCenterCampaign&, ChallengeRef)> rewardHeard;

private:
    // Not owned, and used by nearly every context method, so it has to stay valid for as long as
    // the campaign may call back.
    ChallengeFeatureFake* feature_;
};

// Records every action as a line ("popup 3", "url https://...").
class RecordingCtaActions final : public IChallengeCtaActions {
public:
    ~RecordingCtaActions() override;

    // Keeps the source but not the funnel, giving for example "popup 3 from menu".
    void OpenPopup(std::int32_t popupId, const std::string& source, const FunnelPtr&) override {
        done.push_back("popup " + std::to_string(popupId) + " from " + source);
    }
    void PlayLevel(const FunnelPtr&) override { done.push_back("level"); }
    void EnterDailyChase(const FunnelPtr&) override { done.push_back("daily chase"); }
    // The answer comes from the field below, so a test chooses whether the room exists; opening it
    // is recorded either way.
    bool HasSeasonalRoom() const override { return seasonalRoom; }
    void OpenSeasonalRoom(const FunnelPtr&) override { done.push_back("seasonal room"); }
    void OpenFarm(const FunnelPtr&) override { done.push_back("farm"); }
    void SignIn(Cloud::PlayerSignInMode mode) override {
        // The mode is written as the enum's number, so reordering its values changes the expected
        // lines.
        done.push_back("sign in " + std::to_string(static_cast<int>(mode)));
    }
    void ShowRewardedVideo(const std::string&, const FunnelPtr&) override { done.push_back("video"); }
    void OpenNotificationSettings() override { done.push_back("notification settings"); }
    void OpenUrl(const std::string& url) override { done.push_back("url " + url); }
    std::string FillUrlParams(const std::string& url) override {
        std::string filled = url;
        // Replaces the first placeholder only: "a={uid}&b={uid}" becomes "a=user-1&b={uid}". A
        // text without one comes back unchanged.
        if (const auto at = filled.find("{uid}"); at != std::string::npos) {
            // 5 is the length of "{uid}" and has to change along with it.
            filled.replace(at, 5, "user-1");
        }
        return filled;
    }
    bool IsStorePage(const std::string& url) const override {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The final slash belongs to the prefix, so the bare host without it is no
        // match.
        return url.rfind("https://store.tillora.example/", 0) == 0;
    }
    Task<std::string> GetShortInviteLinkAsync(std::string channel, CancellationToken) override {
        // The task is already finished when returned, so a caller gets the link without waiting.
        // The channel is appended as it is, so "sms" ends the link with "&c=sms".
        return Task<std::string>::FromResult(inviteLink + "&c=" + channel);
    }
    Task<> ShareEmailAsync(std::string subject, std::string body, CancellationToken) override {
        // Recorded during the call itself, before the finished task is returned, so the line is
        // there even if nobody awaits it.
        done.push_back("mail " + subject + " | " + body);
        return Task<>::CompletedTask();
    }
    void Shared(const std::string& channel) override { done.push_back("shared " + channel); }
    // Ignores the key and returns the fallback, so the expected texts are those given by the
    // calling code, whatever the language.
    std::string Text(const std::string&, const std::string& fallback) const override { return fallback; }
    CancellationToken ShareTimeout(const std::string&) override { return {}; }

    // One list for all actions, in call order, so a test can check both what was done and in which
    // sequence.
    std::vector<std::string> done;
    bool seasonalRoom = false;
    // Contains a space and an ampersand, both of which change when a text is URL-encoded, so an
    // encoded link is easy to tell from a raw one.
    std::string inviteLink = "https://play.tillora.example/i?a=1&b=two words";
};

// An inventory that keeps the coins it was given, with the transactions' contexts, and may refuse.
class ChallengeInventoryFake final : public IPlayerInventory {
public:
    ~ChallengeInventoryFake() override;

    bool Add(const SkuBundle& bundle, const SkuTransactionContext& context) override;
    bool Add(SkuItem item, const SkuTransactionContext& context) override;
    // Spending and trading always fail, so coins can only change through Add() or directly by the
    // test.
    bool Consume(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return false; }
    // Built on GetAmount(), so it is true for coins alone and only while there is at least one.
    bool Contains(SkuId sku) const override { return GetAmount(sku) > 0; }
    std::int64_t GetAmount(SkuId sku) const override { return sku == SkuId::Coins ? coins : 0; }
    SkuDuration GetTimer(SkuId) const override { return {}; }
    // Counts kinds of goods, not pieces: 110 coins still give 1.
    std::int32_t Count() const override { return coins > 0 ? 1 : 0; }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }

    std::int64_t coins = 0;
    // "<bonus type>/<sender>" of each grant taken.
    std::vector<std::string> grants;
    // Makes Add() for bundles return false with coins and grants untouched; it can be switched
    // between two calls to test a second try.
    bool refuse = false;
    Event<> changed;
};

} // namespace Corvella::Tillora
