/*
 * Runs a row of offer items through taking the first offer and rolling the row forward. Present
 * fills the slots from a campaign, and a press on place 0 leads, directly or through a video's
 * callback, to StartTake, which launches TakeAsync and, after a successful take, RollAsync. The
 * order of slots_ is the row order, so place 0 is the takeable item throughout, and buttonsActive_
 * decides whether presses count. The sequences hold the row by shared_ptr, so the row must already
 * be owned by one when an offer is pressed.
 */
#include "promotions/popups/RollingPuzzleRow.h"

#include "promotions/rolling/RollingPuzzleFeature.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

#include <cmath>
#include <exception>

namespace Corvella::Tillora {

namespace {

// One take pauses for these in the order reward, claimed, hide, settle, with the rolling clip's
// own length before the last: 400 + 1000 + 20 + 150 = 1570 ms plus the clip.
constexpr std::chrono::milliseconds RewardWait{400};
constexpr std::chrono::milliseconds ClaimedWait{1000};
constexpr std::chrono::milliseconds HideWait{20};
constexpr std::chrono::milliseconds SettleWait{150};

} // namespace

RollingPuzzleRow::RollingPuzzleRow(std::vector<IRollingPuzzleItem*> items, RollingPuzzleRowServices services)
    : services_(std::move(services)) {
    // Null items are dropped here, so later code uses slot.item unchecked, and places count only
    // the items kept.
    for (IRollingPuzzleItem* item : items) {
        if (item != nullptr) {
            slots_.push_back(Slot{item});
        }
    }
}

RollingPuzzleRow::~RollingPuzzleRow() = default;

std::chrono::milliseconds RollingPuzzleRow::ClipWait(double seconds) noexcept {
    // This test comes before the rounding because llround has no usable result for NaN or
    // infinity. A length of 0.4567 s passes and gives llround(456.7) = 457 ms.
    if (!std::isfinite(seconds) || seconds <= 0) {
        return std::chrono::milliseconds{0};
    }
    return std::chrono::milliseconds{static_cast<std::int64_t>(std::llround(seconds * 1000.0))};
}

bool RollingPuzzleRow::VideoCanShow() const {
    return services_.CanShowVideo && services_.CanShowVideo();
}

void RollingPuzzleRow::SetUp(Slot& slot, Rolling::RollingPuzzleOffer* offer) {
    slot.offer = offer;
    // The way is fixed when the offer is shown, so Press takes it the way the item displays it,
    // even if video availability has changed since. A missing CanShowVideo counts as no video.
    slot.useFallback = !VideoCanShow();
    if (offer != nullptr) {
        slot.item->Setup(*offer, slot.useFallback);
    }
}

bool RollingPuzzleRow::Present(std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign) {
    // Stored before the checks, so after a null campaign Press returns early whatever the slots
    // still hold.
    campaign_ = std::move(campaign);
    if (!campaign_) {
        return false;
    }
    // The loop below pairs offers with slots by index, so a non-empty answer must have an entry
    // for each slot; an entry may be null, which SetUp accepts.
    const auto offers = campaign_->GetRollingOffers(static_cast<std::int32_t>(slots_.size()));
    if (offers.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        SetUp(slots_[i], offers[i]);
        slots_[i].item->SetUnlocked(i == 0);
    }
    SetAllButtons(true);
    return true;
}

std::vector<IRollingPuzzleItem*> RollingPuzzleRow::Items() const {
    std::vector<IRollingPuzzleItem*> items;
    for (const Slot& slot : slots_) {
        items.push_back(slot.item);
    }
    return items;
}

const Rolling::RollingPuzzleOffer* RollingPuzzleRow::OfferAt(std::size_t place) const {
    return place < slots_.size() ? slots_[place].offer : nullptr;
}

void RollingPuzzleRow::SetAllButtons(bool active) {
    buttonsActive_ = active;
    for (Slot& slot : slots_) {
        slot.item->SetButtonActive(active);
    }
}

void RollingPuzzleRow::OnOutOfCoins() {
    SetAllButtons(true);
}

void RollingPuzzleRow::Dismiss() {
    if (!dismissed_.IsCancellationRequested()) {
        dismissed_.Cancel();
    }
}

void RollingPuzzleRow::Press(std::size_t place) {
    if (place >= slots_.size() || !buttonsActive_ || !campaign_) {
        return;
    }
    Slot& slot = slots_[place];
    if (place != 0) {
        slot.item->Play("pressed");
        return;
    }
    Rolling::RollingPuzzleOffer* offer = slot.offer;
    if (offer == nullptr) {
        return;
    }
    // The buttons go off before the video or the take begins, because either may end long after
    // this call returns.
    SetAllButtons(false);
    const bool useFallback = slot.useFallback;
    auto funnel =
        Funnel::Create("campaign_" + std::to_string(campaign_->Id()) + "_offer_" + std::to_string(offer->Id()),
                       "purchase", Rolling::RollingPuzzleFeature::FeatureAnalyticsTag);
    if (offer->GetType(useFallback) != MultiPromotionOfferType::VideoReward || !services_.ShowVideo) {
        StartTake(offer, useFallback, std::move(funnel));
        return;
    }
    // The callbacks hold the row weakly: a video still playing does not keep a closed row alive,
    // and its answer is dropped once the row is gone.
    std::weak_ptr<RollingPuzzleRow> weak = weak_from_this();
    services_.ShowVideo(
        funnel,
        [weak, offer, useFallback, funnel] {
            if (const auto self = weak.lock()) {
                self->StartTake(offer, useFallback, funnel);
            }
        },
        [weak] {
            if (const auto self = weak.lock()) {
                self->SetAllButtons(true);
            }
        });
}

void RollingPuzzleRow::StartTake(Rolling::RollingPuzzleOffer* offer, bool useFallback,
                                 std::shared_ptr<const Funnel> funnel) {
    // Nothing awaits this task, so the shared_ptr passed in keeps the row alive until it ends. The
    // token reaches only the waits, not the Take service, so Dismiss does not interrupt a take
    // under way.
    Forget(TakeAsync(shared_from_this(), offer, useFallback, std::move(funnel), dismissed_.Token()));
}

Task<> RollingPuzzleRow::Wait(std::chrono::milliseconds wait, CancellationToken token) const {
    return services_.Delay ? services_.Delay(wait, std::move(token)) : Task<>::Delay(wait, std::move(token));
}

Task<> RollingPuzzleRow::TakeAsync(std::shared_ptr<RollingPuzzleRow> self, Rolling::RollingPuzzleOffer* offer,
                                   bool useFallback, std::shared_ptr<const Funnel> funnel, CancellationToken token) {
    // Stays false both when Take throws and when there is no Take service, so both cases end in
    // the same branch below.
    bool taken = false;
    try {
        if (self->services_.Take) {
            co_await self->services_.Take(offer, funnel, useFallback);
            taken = true;
        }
    } catch (const std::exception& error) {
        Engine::Debug::Log(std::string("[RollingPuzzlePopup] The offer was not taken: ") + error.what());
    } catch (...) {
        Engine::Debug::Log("[RollingPuzzlePopup] The offer was not taken");
    }
    if (!taken) {
        // The row stays as it was; the player may try again or close the popup.
        self->SetAllButtons(true);
        co_return;
    }
    IRollingPuzzleItem* item = self->slots_.front().item;
    item->PlayReward();
    co_await self->Wait(RewardWait, token);
    item->Play("claimed");
    co_await self->Wait(ClaimedWait, token);
    // self is moved into the roll, so nothing after this line may use it.
    co_await RollAsync(std::move(self), std::move(token));
}

Task<> RollingPuzzleRow::RollAsync(std::shared_ptr<RollingPuzzleRow> self, CancellationToken token) {
    // This is a copy: SetUp writes the next offer into it, and the copy is what joins the back
    // once the old front is erased.
    Slot taken = self->slots_.front();
    taken.item->Play("hide");
    co_await self->Wait(HideWait, token);
    const double length = self->services_.PlayRolling ? self->services_.PlayRolling() : 0.0;
    co_await self->Wait(ClipWait(length), token);
    // When ActiveCampaign is set its answer alone counts, and a null one leaves campaign_ and the
    // offers unchanged; campaign_ is used only without that service.
    if (auto campaign = self->services_.ActiveCampaign ? self->services_.ActiveCampaign() : self->campaign_) {
        self->campaign_ = std::move(campaign);
        const auto offers = self->campaign_->GetRollingOffers(static_cast<std::int32_t>(self->slots_.size()));
        if (!offers.empty()) {
            // Only the last offer is new to the row. With three slots showing offers 1, 2, 3 and
            // offer 1 taken, the answer is 2, 3, 4, and 4 goes to the leaving item.
            self->SetUp(taken, offers.back());
        }
    }
    self->slots_.erase(self->slots_.begin());
    self->slots_.push_back(taken);
    if (self->services_.SettleItems) {
        self->services_.SettleItems(self->Items());
    }
    co_await self->Wait(SettleWait, token);
    taken.item->Play("show");
    // Locking comes before unlocking the front: in a row of one item both calls reach the same
    // item, and it must end unlocked.
    taken.item->SetUnlocked(false);
    self->slots_.front().item->SetUnlocked(true);
    self->SetAllButtons(true);
}

} // namespace Corvella::Tillora
