#pragma once

// What the brilliance views show, apart from the views themselves: the fly of a word's points into the level's
// bar, the lobby counter's value and its catch-up after a won level, and what the way back to the lobby queues.
// The views (the level bar, the lobby counter) only play what these decide. Main thread only.

#include "events/IBrillianceProgress.h"
#include "events/brilliance/BrilliancePointsFeature.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

// A word's points flying into the level's bar.
struct BrillianceWordFly {
    std::int32_t Value = 0;
    // The bar's value before and after the word.
    std::int32_t Current = 0;
    std::int32_t Final = 0;
    // The praise fly ("X<value>" and "Great!") of the second word in a row; otherwise the plain one.
    bool Praise = false;
};

struct BrillianceLevelPoints {
    // Adds the points of a word found as the streak-th in a row to the campaign's level (none: nothing), and
    // answers the fly to show: none for no points and before the player's first won level.
    static std::optional<BrillianceWordFly> OnWordsInRow(BrilliancePointsCampaign* campaign, std::int32_t streak,
                                                         std::int32_t lastWonLevel,
                                                         const std::shared_ptr<const Funnel>& funnel);
};

// The level flow's hold on the lobby counter: after a won level the lobby keeps showing the balance the player
// last saw there until the catch-up plays.
class IBrillianceCounterHold {
public:
    virtual ~IBrillianceCounterHold() = default;
    virtual void SetDoNotUpdateCounter(bool value) = 0;
};

// The catch-up of the lobby counter: a fly of Value points from From to To.
struct BrillianceCatchUp {
    std::int32_t Value = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
};

// The lobby counter's values, which outlive the lobby's screens: the balance the player last saw in the
// lobby, the hold of a won level and the skip of the next award.
class BrillianceLobbyCounter final : public IBrillianceCounterHold, public IBrillianceProgress {
public:
    static constexpr std::int32_t FeatureHeight = 180;
    static constexpr std::int32_t NoFeatureHeight = 146;

    // The balance the counter shows now: the last seen one while held, else the campaign's (with an open level).
    std::int32_t ShownBalance(const BrilliancePointsCampaign& campaign) const;
    // A balance below 1 hides the counter's labels.
    static bool IsShown(std::int32_t balance) { return balance >= 1; }
    // Leaving the lobby remembers the balance the player saw.
    void OnLobbyLeft(const BrilliancePointsCampaign* campaign);
    // A task or a choice in the lobby ends the hold.
    void OnLobbyChange() { doNotUpdate_ = false; }
    // The catch-up to play, when the balance grew since it was last seen; none otherwise.
    std::optional<BrillianceCatchUp> CatchUp(const BrilliancePointsCampaign* campaign) const;
    // The catch-up played (or could not): the counter shows the balance and the hold ends.
    void OnCatchUpEnded(std::optional<std::int32_t> shownBalance);
    // A reward's fly of `amount` points reached the counter (the campaign holds them already): the counter takes the
    // campaign's balance, the hold ends, and the count to play is answered, from the balance less the amount to the
    // balance; none without a campaign.
    std::optional<BrillianceCatchUp> OnRewardArrived(const BrilliancePointsCampaign* campaign, std::int32_t amount);
    // The way back to the lobby asks for the catch-up of a won level; it stays asked until it played (a lobby left
    // during the wait plays it when the lobby is back).
    void RequestCatchUp() noexcept { catchUpRequested_ = true; }
    bool CatchUpRequested() const noexcept { return catchUpRequested_; }
    // The points were shown elsewhere (the VIP popups): the counter takes the balance without a count, the hold ends.
    void TakeBalanceAtOnce();

    std::int32_t LastSeenBalance() const noexcept { return lastSeen_; }
    bool DoNotUpdateCounter() const noexcept { return doNotUpdate_; }
    void SetDoNotUpdateCounter(bool value) override { doNotUpdate_ = value; }
    // Against the balance of the campaign the counter was last told of (see SetBalanceSource).
    std::int32_t GetChangedBrillianceBalance() const override;
    void SetSkipAwardAnimation(bool value) override { skipAward_ = value; }
    // Reads the skip once: true clears it.
    bool TakeSkipAwardAnimation();
    // The campaign the changed balance is read against; none: no change.
    void SetBalanceSource(std::function<std::optional<std::int64_t>()> balance) { balance_ = std::move(balance); }

private:
    std::int32_t lastSeen_ = 0;
    bool doNotUpdate_ = false;
    bool skipAward_ = false;
    bool catchUpRequested_ = false;
    std::function<std::optional<std::int64_t>()> balance_;
};

// What the way back to the lobby queues for the brilliance points.
struct BrillianceBackToLobby {
    enum class Kind : std::int32_t {
        // The award was already shown with the level's VIP reward.
        Nothing = 0,
        // The counter's catch-up.
        Award = 1,
        // The VIP double popup over the points gained since the lobby was left.
        VipDouble = 2,
    };
    Kind What = Kind::Award;
    std::int32_t Points = 0;
    float Multiplier = 1.0F;

    // vipMultiplier: the active VIP campaign's brilliance multiplier; none without one.
    static BrillianceBackToLobby Choose(BrillianceLobbyCounter& counter, std::optional<float> vipMultiplier);
};

} // namespace Corvella::Tillora
