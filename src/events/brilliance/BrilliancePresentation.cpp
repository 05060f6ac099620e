/*
 * Works out the numbers behind the brilliance displays: the points flying from a found word, the
 * lobby counter's catch-up, and what to show on the way back to the lobby. The counter remembers
 * the balance last seen and compares it with the campaign's or the supplied one. OnLobbyLeft
 * records that balance, CatchUp reads the difference without changing anything, and OnCatchUpEnded
 * stores the new value and lets the counter follow the balance again.
 */
#include "events/brilliance/BrilliancePresentation.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

// Limits a 64-bit balance to what the counter can hold: a negative one shows as 0, one too large
// as the 32-bit maximum.
std::int32_t ToShown(std::int64_t balance) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(balance, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::optional<BrillianceWordFly> BrillianceLevelPoints::OnWordsInRow(BrilliancePointsCampaign* campaign,
                                                                     std::int32_t streak, std::int32_t lastWonLevel,
                                                                     const std::shared_ptr<const Funnel>& funnel) {
    if (campaign == nullptr) {
        return std::nullopt;
    }
    // Read before the word is added, so that Current and Final enclose its points. The word is
    // counted even when no flight is returned, as with lastWonLevel at 0. A streak of 3 is passed
    // on as index 2.
    const std::int32_t current = campaign->LevelBalance();
    const std::int32_t value = campaign->AddPointsForWord(streak - 1, funnel);
    if (value <= 0 || lastWonLevel <= 0) {
        return std::nullopt;
    }
    return BrillianceWordFly{
        .Value = value, .Current = current, .Final = campaign->LevelBalance(), .Praise = streak == 2};
}

std::int32_t BrillianceLobbyCounter::ShownBalance(const BrilliancePointsCampaign& campaign) const {
    return doNotUpdate_ ? lastSeen_ : ToShown(campaign.Balance());
}

void BrillianceLobbyCounter::OnLobbyLeft(const BrilliancePointsCampaign* campaign) {
    if (campaign != nullptr) {
        lastSeen_ = ToShown(campaign->Balance());
    }
}

std::optional<BrillianceCatchUp> BrillianceLobbyCounter::CatchUp(const BrilliancePointsCampaign* campaign) const {
    if (campaign == nullptr) {
        return std::nullopt;
    }
    const std::int32_t balance = ToShown(campaign->Balance());
    // With 10 last seen and a balance of 13 the result runs from 10 to 13 with a value of 3; an
    // equal or lower balance gives none.
    if (lastSeen_ >= balance) {
        return std::nullopt;
    }
    return BrillianceCatchUp{.Value = balance - lastSeen_, .From = lastSeen_, .To = balance};
}

// Without a balance the last seen value stays, but both flags are still cleared, so the counter
// does not remain frozen.
void BrillianceLobbyCounter::OnCatchUpEnded(std::optional<std::int32_t> shownBalance) {
    if (shownBalance) {
        lastSeen_ = *shownBalance;
    }
    doNotUpdate_ = false;
    catchUpRequested_ = false;
}

void BrillianceLobbyCounter::TakeBalanceAtOnce() {
    const std::optional<std::int64_t> balance = balance_ ? balance_() : std::nullopt;
    OnCatchUpEnded(balance ? std::optional<std::int32_t>(ToShown(*balance)) : std::nullopt);
}

std::optional<BrillianceCatchUp> BrillianceLobbyCounter::OnRewardArrived(const BrilliancePointsCampaign* campaign,
                                                                         std::int32_t amount) {
    if (campaign == nullptr) {
        return std::nullopt;
    }
    const std::int32_t balance = ToShown(campaign->Balance());
    // Marks the reward as seen at once, so a later CatchUp does not show the same points again.
    lastSeen_ = balance;
    doNotUpdate_ = false;
    // A balance of 20 and an amount of 5 start from 15. An amount of 30 starts from 0 with a value
    // of 20, and a negative amount counts as 0.
    const std::int32_t from = std::clamp(balance - std::max(amount, 0), 0, balance);
    return BrillianceCatchUp{.Value = balance - from, .From = from, .To = balance};
}

std::int32_t BrillianceLobbyCounter::GetChangedBrillianceBalance() const {
    const std::optional<std::int64_t> balance = balance_ ? balance_() : std::nullopt;
    if (!balance || lastSeen_ >= *balance) {
        return 0;
    }
    return ToShown(*balance) - lastSeen_;
}

// Reading the flag clears it, so one request skips one animation.
bool BrillianceLobbyCounter::TakeSkipAwardAnimation() {
    const bool skip = skipAward_;
    skipAward_ = false;
    return skip;
}

BrillianceBackToLobby BrillianceBackToLobby::Choose(BrillianceLobbyCounter& counter,
                                                    std::optional<float> vipMultiplier) {
    // Asked first, so the skip is used up whatever the balance or multiplier. Otherwise VipDouble
    // needs both a multiplier above 1 and at least one new point; Award covers the rest, even with
    // no change.
    if (counter.TakeSkipAwardAnimation()) {
        return BrillianceBackToLobby{.What = Kind::Nothing};
    }
    const std::int32_t changed = counter.GetChangedBrillianceBalance();
    if (vipMultiplier && *vipMultiplier > 1.0F && changed >= 1) {
        return BrillianceBackToLobby{.What = Kind::VipDouble, .Points = changed, .Multiplier = *vipMultiplier};
    }
    return BrillianceBackToLobby{.What = Kind::Award};
}

} // namespace Corvella::Tillora
