#pragma once

// The rolling puzzle popup's row (`rolling_puzzle_popup`): the items in row order, the first one unlocked with the
// campaign's current offer, the following ones locked with the offers after it. Pressing the unlocked item takes
// its offer (for a video first, when one can show; otherwise by the offer's fallback way); once taken, the item
// shows its reward, leaves, the others move one place forward, and it comes back at the end with the offer that now
// follows the chain's new current one, while the new first item unlocks. A locked press only plays the locker's
// "pressed". While a take or a roll runs every button is inactive; they become active again after the roll, after
// a skipped video, after a failed or cancelled take (the row unchanged) and on the inventory's out-of-coins event.
//
// The take itself (grant, step and saved state) is the feature's: the row only presents it. The sequences run as
// forgotten tasks holding the row shared; Dismiss cancels them at their next wait. Main thread only.

#include "promotions/rolling/RollingPuzzleCampaign.h"

#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One item of the row as the row drives it (a view, or a fake in tests).
class IRollingPuzzleItem {
public:
    virtual ~IRollingPuzzleItem() = default;
    // The offer's pictures, reward and button for its way (`GetType(useFallback)`).
    virtual void Setup(const Rolling::RollingPuzzleOffer& offer, bool useFallback) = 0;
    // The locker shows while locked; unlocking plays "breaking".
    virtual void SetUnlocked(bool unlocked) = 0;
    virtual void SetButtonActive(bool active) = 0;
    // "pressed" (the locker), "claimed", "hide", "show".
    virtual void Play(const std::string& clip) = 0;
    virtual void PlayReward() = 0;
};

struct RollingPuzzleRowServices {
    // A rewarded video can show for the placement "RollingPuzzle".
    std::function<bool()> CanShowVideo;
    // Plays the rewarded video of the press: `rewarded` once it paid, `skipped` when it did not.
    std::function<void(std::shared_ptr<const Funnel> funnel, std::function<void()> rewarded,
                       std::function<void()> skipped)>
        ShowVideo;
    // Takes the offer (the feature's BuyOfferAsync); a failure leaves the chain as it was.
    std::function<Task<>(Rolling::RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel, bool useFallback)>
        Take;
    // The active campaign after a take (none: the row keeps its offers).
    std::function<std::shared_ptr<Rolling::RollingPuzzleCampaign>()> ActiveCampaign;
    // Plays the row's "rolling" clip and answers its length in seconds.
    std::function<double()> PlayRolling;
    // Plays "rolling_idle" and puts every item back under its anchor, in the row's (new) order.
    std::function<void(const std::vector<IRollingPuzzleItem*>& items)> SettleItems;
    // The waits; none: Task<>::Delay on the current timer queue.
    std::function<Task<>(std::chrono::milliseconds, CancellationToken)> Delay;
};

class RollingPuzzleRow final : public std::enable_shared_from_this<RollingPuzzleRow> {
public:
    static constexpr const char* VideoPlacement = "RollingPuzzle";

    RollingPuzzleRow(std::vector<IRollingPuzzleItem*> items, RollingPuzzleRowServices services);
    ~RollingPuzzleRow();

    // Sets the items up with the campaign's offers from its current one; false (nothing set) without offers.
    bool Present(std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign);
    // A press on the item now at that place of the row.
    void Press(std::size_t place);
    // Every button active again (the inventory's out-of-coins event).
    void OnOutOfCoins();
    // The running sequences stop at their next wait.
    void Dismiss();

    // The items in row order.
    std::vector<IRollingPuzzleItem*> Items() const;
    // The offer shown at that place (none past the row).
    const Rolling::RollingPuzzleOffer* OfferAt(std::size_t place) const;
    bool ButtonsActive() const noexcept { return buttonsActive_; }

    // The wait of a clip: its length in milliseconds, rounded; an infinite, negative or undefined length waits 0.
    static std::chrono::milliseconds ClipWait(double seconds) noexcept;

private:
    struct Slot {
        IRollingPuzzleItem* item;
        Rolling::RollingPuzzleOffer* offer = nullptr;
        bool useFallback = false;
    };

    static Task<> TakeAsync(std::shared_ptr<RollingPuzzleRow> self, Rolling::RollingPuzzleOffer* offer,
                            bool useFallback, std::shared_ptr<const Funnel> funnel, CancellationToken token);
    static Task<> RollAsync(std::shared_ptr<RollingPuzzleRow> self, CancellationToken token);
    void StartTake(Rolling::RollingPuzzleOffer* offer, bool useFallback, std::shared_ptr<const Funnel> funnel);
    void SetAllButtons(bool active);
    void SetUp(Slot& slot, Rolling::RollingPuzzleOffer* offer);
    bool VideoCanShow() const;
    Task<> Wait(std::chrono::milliseconds wait, CancellationToken token) const;

    std::vector<Slot> slots_;
    RollingPuzzleRowServices services_;
    std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign_;
    CancellationTokenSource dismissed_;
    bool buttonsActive_ = false;
};

} // namespace Corvella::Tillora
