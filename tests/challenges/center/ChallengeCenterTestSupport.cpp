/*
 * Holds the out-of-line members of the fakes that stand in for a challenge's feature, player,
 * campaign, campaign owner and inventory. Notices from the code under test become lines of text in
 * the order they arrive, so a test can compare a whole sequence at once. Rewards go another way:
 * the owner and the inventory add up coins and note who sent them, unless a switch tells them to
 * refuse.
 */
#include "ChallengeCenterTestSupport.h"

#include "framework/core/Exceptions.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

ChallengeFeatureFake::ChallengeFeatureFake(Logging::LogLevel level) {
    // The default member initialisers run before this body, so the clock is already there for the
    // recorder to use. The logger comes from the same factory as the recorder, which is how its
    // lines turn up in Messages().
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(level, clock);
    logs = recorder;
    logger = factory->CreateLogger("ChallengeCenter");
}

ChallengeFeatureFake::~ChallengeFeatureFake() = default;

std::shared_ptr<const Funnel> ChallengeFeatureFake::CreateFunnel(const std::string& source) const {
    // The funnel carries just its source; both optional parts stay unset.
    return Funnel::Create(source, std::nullopt, std::nullopt);
}

ChallengePlayerFake::~ChallengePlayerFake() = default;
ChallengePlayerFake::Variables::~Variables() = default;

IPlayerInventory& ChallengePlayerFake::Inventory() {
    // A test that reaches the player's inventory by this path stops with an exception instead of
    // going on with made-up data. Grants are checked through ChallengeInventoryFake instead.
    throw NotImplementedException();
}

IPlayerPaymentHistory& ChallengePlayerFake::Payments() {
    throw NotImplementedException();
}

bool ChallengePlayerFake::Variables::TryGetValue(std::string_view key, std::string& value) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        // On a miss the caller's string keeps whatever it held, so the result has to be checked
        // before the value is used.
        return false;
    }
    value = found->second;
    return true;
}

// An empty optional removes the key, while an empty string is stored as a value and still counts
// as present. Removing a key that is not there does nothing.
void ChallengePlayerFake::Variables::SetValue(std::string_view key, std::optional<std::string> value) {
    if (value) {
        values[std::string(key)] = std::move(*value);
    } else {
        values.erase(std::string(key));
    }
}

ChallengeCampaignFake::~ChallengeCampaignFake() = default;

void ChallengeCampaignFake::ChallengeActivated(Features::ChallengeCenterChallenge& challenge, const FunnelPtr&) {
    heard.push_back("activated " + challenge.UniqueId());
}

void ChallengeCampaignFake::ChallengeCompleted(Features::ChallengeCenterChallenge& challenge, const FunnelPtr&) {
    heard.push_back("completed " + challenge.UniqueId());
}

void ChallengeCampaignFake::ChallengeProgressChanged(Features::ChallengeCenterChallenge& challenge, const FunnelPtr&) {
    // The progress is read at the moment of the notice, so two steps leave two lines with their
    // own numbers, such as "progress <id> 1" and then "progress <id> 2".
    heard.push_back("progress " + challenge.UniqueId() + " " + std::to_string(challenge.Progress().Value()));
}

bool ChallengeCampaignFake::TryCollectChallengeReward(Features::ChallengeCenterChallenge& challenge, const FunnelPtr&,
                                                      std::shared_ptr<const SkuBundle>& reward) {
    // A refused call leaves both the challenge and the reward argument as they were.
    if (!challenge.CanCollectReward()) {
        return false;
    }
    // Marks the challenge and hands its reward over without paying anyone; coins are counted by
    // the owner and inventory fakes only.
    challenge.SetCollected(true);
    reward = challenge.Reward();
    return true;
}

void ChallengeCampaignFake::ChallengeStateChanged(Features::ChallengeCenterChallenge& challenge) {
    heard.push_back("changed " + challenge.UniqueId());
}

ChallengeCampaignOwnerFake::~ChallengeCampaignOwnerFake() = default;

void ChallengeCampaignOwnerFake::OnChallengeActivated(ChallengeCenterCampaign&, ChallengeRef challenge,
                                                      const FunnelPtr&) {
    heard.push_back("activated " + challenge.UniqueId());
}

void ChallengeCampaignOwnerFake::OnChallengeProgressChanged(ChallengeCenterCampaign&, ChallengeRef challenge,
                                                            const FunnelPtr&) {
    // Unlike the line of ChallengeCampaignFake, this one leaves out the progress number.
    heard.push_back("progress " + challenge.UniqueId());
}

void ChallengeCampaignOwnerFake::OnChallengeCompleted(ChallengeCenterCampaign&, ChallengeRef challenge,
                                                      const FunnelPtr&) {
    heard.push_back("completed " + challenge.UniqueId());
}

void ChallengeCampaignOwnerFake::OnChallengeSkipped(ChallengeCenterCampaign&, ChallengeRef challenge,
                                                    const FunnelPtr&) {
    heard.push_back("skipped " + challenge.UniqueId());
}

void ChallengeCampaignOwnerFake::OnChallengeRewardCollected(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                                            const SkuBundle&, const FunnelPtr&) {
    heard.push_back("collected " + challenge.UniqueId());
    // The line is recorded first, so the callback already finds it in heard. An empty
    // std::function throws when called, hence the test.
    if (rewardHeard) {
        rewardHeard(campaign, challenge);
    }
}

bool ChallengeCampaignOwnerFake::GrantReward(const SkuBundle& reward, const std::string& sender, const FunnelPtr&) {
    // A refusal returns before anything is counted, so coins and senders describe successful
    // grants only.
    if (refuseGrants) {
        return false;
    }
    // Other goods in the bundle are accepted but not counted: 10 coins together with another item
    // add 10.
    coins += reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    senders.push_back(sender);
    return true;
}

RecordingCtaActions::~RecordingCtaActions() = default;

ChallengeInventoryFake::~ChallengeInventoryFake() = default;

bool ChallengeInventoryFake::Add(const SkuBundle& bundle, const SkuTransactionContext& context) {
    // Checked before any change, so a refused bundle leaves neither coins nor a line in grants.
    if (refuse) {
        return false;
    }
    coins += bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    grants.push_back(context.BonusType() + "/" + context.Sender());
    return true;
}

bool ChallengeInventoryFake::Add(SkuItem, const SkuTransactionContext&) {
    // Single items are turned down whatever refuse says; only whole bundles can be granted here.
    return false;
}

} // namespace Corvella::Tillora
