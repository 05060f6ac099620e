// The challenge center popup's rows going: a claimed, skipped or expired row shrinks and fades, a replacement
// grows into its place or the rows below close the gap, then the list settles (see ChallengeMainPopup.h).

#include "challenges/center/views/ChallengeMainPopup.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;

// The row's opacity to `to` over `seconds` after `delay` (aimed at the row's transform, so that the row's tweens
// stop together).
void FadeChallengeRow(ChallengeItemView& row, float to, float seconds, float delay) {
    // Without a group the row stays as it is and no tween starts. No step of the removal waits for
    // this fade, so the removal still runs its course.
    if (row.Group() == nullptr) {
        return;
    }
    // The callbacks run on later frames, when the row may be gone, so they hold an ObjectPtr and
    // ask it again at each step.
    Engine::ObjectPtr<ChallengeItemView> held(&row);
    Engine::EngineTweens::Manager()
        .To<float>([held] { return held.Get() != nullptr ? held->Opacity() : 0.0f; },
                   [held](const float& alpha) {
                       if (ChallengeItemView* faded = held.Get()) {
                           faded->SetOpacity(alpha);
                       }
                   },
                   to, seconds)
        .SetDelay(delay)
        .SetTarget(row.GetGameObject()->GetTransform());
}

// The row's anchored y to `y` over `seconds`.
void MoveChallengeRow(ChallengeItemView& row, float y, float seconds) {
    auto* rect = row.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    Engine::ObjectPtr<Engine::UI::RectTransform> held(rect);
    Engine::EngineTweens::Manager()
        .To<float>([held] { return held.Get() != nullptr ? held->AnchoredPosition().y : 0.0f; },
                   [held](const float& to) {
                       if (Engine::UI::RectTransform* moved = held.Get()) {
                           moved->SetAnchoredPosition({moved->AnchoredPosition().x, to});
                       }
                   },
                   y, seconds)
        .SetTarget(row.GetGameObject()->GetTransform());
}

} // namespace

void ChallengeMainPopup::SetContentHeight(float height) {
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    if (Engine::UI::RectTransform* content = scroll ? scroll->Content() : nullptr) {
        content->SetSizeDelta({content->SizeDelta().x, height});
    }
}

// Brings the cover, the completed texts and the timer in line with list_.DailyRows(), so a caller
// that changes the count has to call SetDailyRows first.
void ChallengeMainPopup::ApplyDailyCover(bool animated) {
    const std::int32_t daily = list_.DailyRows();
    const bool completed = daily < 1;
    if (Engine::GameObject* texts = _dailyCompleted.Get()) {
        texts->SetActive(completed);
    }
    // Ahead of the check for the cover, so that a layout without one still gets its timer placed.
    PlaceTimer(completed);
    Engine::UI::RectTransform* cover = _dailyCover.Get();
    if (cover == nullptr) {
        return;
    }
    const float height = std::max(list_.Layout().DailyCoverHeight(daily), 0.0f);
    Engine::Transform* transform = cover->GetGameObject()->GetTransform();
    // An earlier cover tween is stopped first, otherwise both would write the size and position.
    // The start values below are then read from wherever it stopped.
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::Kill(*transform);
    }
    if (!animated || !Engine::EngineTweens::IsInstalled()) {
        cover->SetSizeDelta({cover->SizeDelta().x, height});
        cover->SetAnchoredPosition({cover->AnchoredPosition().x, 0});
        return;
    }
    Engine::ObjectPtr<Engine::UI::RectTransform> held(cover);
    // One tween runs t from 0 to 1 and drives both values from these starts. Going from height 300
    // to 200 with y at -40, t = 0.5 gives height 250 and y -20, and t = 1 gives 200 and 0.
    const float fromHeight = cover->SizeDelta().y;
    const float fromY = cover->AnchoredPosition().y;
    Engine::EngineTweens::Manager()
        .To<float>([] { return 0.0f; },
                   [held, fromHeight, fromY, height](const float& t) {
                       if (Engine::UI::RectTransform* sized = held.Get()) {
                           sized->SetSizeDelta({sized->SizeDelta().x, fromHeight + (height - fromHeight) * t});
                           sized->SetAnchoredPosition({sized->AnchoredPosition().x, fromY * (1 - t)});
                       }
                   },
                   1.0f, CoverSeconds)
        .SetTarget(transform);
}

// Only the change to completed is animated, as a shrink, a change of parent and a growth. The way
// back is immediate, as is either change without tweens.
void ChallengeMainPopup::PlaceTimer(bool completed) {
    Engine::UI::TextLabel* label = _timerText.Get();
    Engine::UI::RectTransform* home = completed ? _completedTimerHolder.Get() : _timerHolder.Get();
    auto* timer = label != nullptr ? label->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (timer == nullptr || home == nullptr) {
        return;
    }
    Engine::Transform* transform = timer->GetGameObject()->GetTransform();
    Engine::Transform* parent = home->GetGameObject()->GetTransform();
    // A swap under way ends where it was going.
    if (transform->Parent() == parent && !timerSwapping_) {
        return;
    }
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::Kill(*transform);
    }
    // The hide callback checks this flag, so a swap given up for the immediate path can't move the
    // timer afterwards.
    timerSwapping_ = false;
    if (!completed || !Engine::EngineTweens::IsInstalled()) {
        transform->SetParent(parent, false);
        // A stopped hide may have left the timer partly shrunk, so the full scale is put back as
        // well.
        transform->SetLocalScale({1, 1, 1});
        timer->SetAnchoredPosition(completed ? Engine::Vector2{0, -20} : Engine::Vector2{18, 0});
        return;
    }
    timerSwapping_ = true;
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    Engine::ObjectPtr<Engine::UI::RectTransform> held(timer);
    Engine::ObjectPtr<Engine::UI::RectTransform> heldHome(home);
    Widgets::AnimationsUtils::PlayScalarHide(*transform, TimerSwapSeconds, 0, [self, held, heldHome] {
        Engine::UI::RectTransform* moved = held.Get();
        Engine::UI::RectTransform* into = heldHome.Get();
        ChallengeMainPopup* popup = self.Get();
        if (moved == nullptr || into == nullptr || popup == nullptr || !popup->timerSwapping_) {
            return;
        }
        popup->timerSwapping_ = false;
        moved->GetGameObject()->GetTransform()->SetParent(into->GetGameObject()->GetTransform(), false);
        moved->SetAnchoredPosition({0, -20});
        Widgets::AnimationsUtils::PlayScalarShow(*moved->GetGameObject()->GetTransform(), TimerSwapSeconds);
    });
}

// Abandons whatever removal is running. Raising removal_ makes the numbers held by pending
// callbacks stale, so RowHidden, RowShown and RowsSettled return without touching the list.
void ChallengeMainPopup::ResetRemoval() {
    ++removal_;
    flyingId_ = -1;
    goingId_ = -1;
    replacement_.reset();
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && MayScroll()) {
        scroll->SetVertical(true);
    }
    for (const auto& row : rows_) {
        if (ChallengeItemView* view = row.Get()) {
            view->ResetLook();
        }
    }
}

// Picks the first challenge of the campaign's list that no record shows yet, or nothing. It has to
// run while the going record is still in the list: its unique id then keeps the same challenge
// from being chosen as its own replacement.
std::optional<ChallengesDataItem> ChallengeMainPopup::ReplacementFor(const ChallengesDataItem& going) const {
    const auto campaign = Campaign();
    if (!campaign) {
        return std::nullopt;
    }
    // Only a challenge of the going row's own list takes its place; another list's newcomer is shown when the list
    // is built afresh.
    const auto& list = going.IsDaily ? campaign->DailyChallenges() : campaign->GeneralChallenges();
    if (!list) {
        return std::nullopt;
    }
    const auto& records = list_.Records();
    for (const ChallengePtr& challenge : *list) {
        if (!challenge) {
            continue;
        }
        // An id clash with the going row is allowed, since that id becomes free. With row 3 going,
        // a new challenge of index 3 qualifies, while one of index 5 is passed over if another
        // record has id 5.
        const bool shown = std::any_of(records.begin(), records.end(), [&](const ChallengesDataItem& record) {
            return (record.Challenge && record.Challenge->UniqueId() == challenge->UniqueId()) ||
                   (record.Id == challenge->Index() && record.Id != going.Id);
        });
        if (!shown) {
            return ChallengesDataItem::Of(challenge);
        }
    }
    return std::nullopt;
}

// Compares the unique ids on both sides, sorted so that order doesn't matter, and the number of
// daily rows, so that a different split between the lists is noticed. An empty id stands for a
// missing challenge on either side.
bool ChallengeMainPopup::ShowsTheCampaignsLists() const {
    const auto campaign = Campaign();
    if (!campaign) {
        return list_.Records().empty();
    }
    std::vector<std::string> held;
    std::int32_t daily = 0;
    for (const auto* list : {&campaign->DailyChallenges(), &campaign->GeneralChallenges()}) {
        if (*list) {
            for (const ChallengePtr& challenge : **list) {
                held.push_back(challenge ? challenge->UniqueId() : std::string());
            }
            // The daily list is walked first, so held.size() is the daily count at that point.
            // With 2 daily and 3 general challenges, daily becomes 2 on the first pass and stays 2
            // when held grows to 5.
            daily = list == &campaign->DailyChallenges() ? static_cast<std::int32_t>(held.size()) : daily;
        }
    }
    std::vector<std::string> shown;
    for (const ChallengesDataItem& record : list_.Records()) {
        shown.push_back(record.Challenge ? record.Challenge->UniqueId() : std::string());
    }
    std::sort(held.begin(), held.end());
    std::sort(shown.begin(), shown.end());
    return held == shown && daily == list_.DailyRows();
}

// With a row in view the removal only begins here and goes on through callbacks: RowHidden, then
// either RowShown or CloseTheGap and RowsSettled. paidSignature_ has to be set beforehand, because
// EndRemoval compares against it.
void ChallengeMainPopup::TakeRowAway(std::int32_t id) {
    ChallengesDataItem* record = list_.FindRecord(id);
    if (record == nullptr) {
        EndRemoval();
        return;
    }
    if (const auto campaign = Campaign();
        campaign && (!campaign->DailyChallenges() || campaign->DailyChallenges()->empty())) {
        HideDailyBar();
    }
    replacement_ = ReplacementFor(*record);
    ChallengesPoolRow* row = list_.FindRow(id);
    // A pool row finds its view through Slot, not through its place in the pool, because places
    // shift when a row is removed. A slot outside rows_ counts as no view.
    ChallengeItemView* view = row != nullptr && row->Slot < rows_.size() ? rows_[row->Slot].Get() : nullptr;
    if (view == nullptr || !Engine::EngineTweens::IsInstalled()) {
        // Out of view: nothing to watch go.
        const bool dailyGone = record->IsDaily && !replacement_;
        // The record is read for dailyGone before this call, as the removal may leave the pointer
        // stale. The daily count drops only when nothing takes the row's place, since a
        // replacement comes from the same list.
        list_.RemoveItemByID(id, replacement_);
        if (dailyGone) {
            list_.SetDailyRows(list_.DailyRows() - 1);
            ApplyDailyCover(true);
        }
        SetContentHeight(list_.ContentHeight());
        EndRemoval();
        return;
    }
    goingId_ = id;
    // This removal's callbacks carry the new number, and those of an earlier removal no longer
    // match it.
    const std::uint32_t removal = ++removal_;
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetVertical(false);
    }
    view->SetPressable(false);
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    Widgets::AnimationsUtils::PlayScalarHide(*view->GetGameObject()->GetTransform(), RowHideSeconds, 0,
                                             [self, removal] {
                                                 if (ChallengeMainPopup* popup = self.Get()) {
                                                     popup->RowHidden(removal);
                                                 }
                                             });
    FadeChallengeRow(*view, 0, RowFadeOutSeconds, RowFadeOutDelay);
}

void ChallengeMainPopup::RowHidden(std::uint32_t removal) {
    // RowShown and RowsSettled open with the same check: after a newer removal, a reset, an end
    // already reached or the popup's hiding, the callback does nothing.
    if (removal != removal_ || goingId_ < 0 || !IsShowing()) {
        return;
    }
    ChallengesPoolRow* row = list_.FindRow(goingId_);
    ChallengeItemView* view = row != nullptr && row->Slot < rows_.size() ? rows_[row->Slot].Get() : nullptr;
    if (view == nullptr) {
        SetupChallenges();
        return;
    }
    if (!replacement_) {
        CloseTheGap(removal);
        return;
    }
    // The id is copied first, since replacement_ is reset before the new row and record are looked
    // up by it.
    const std::int32_t newId = replacement_->Id;
    list_.RemoveItemByID(goingId_, replacement_);
    replacement_.reset();
    ChallengesPoolRow* shown = list_.FindRow(newId);
    ChallengesDataItem* record = list_.FindRecord(newId);
    if (shown == nullptr || record == nullptr) {
        EndRemoval();
        return;
    }
    // Bound whole, then popped in from nothing.
    BindRow(*shown, *record);
    Engine::Transform* mover = view->GetGameObject()->GetTransform();
    mover->SetLocalScale({0, 0, 0});
    view->SetOpacity(0);
    view->SetPressable(false);
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    Widgets::AnimationsUtils::PlayScalarShow(*mover, RowShowSeconds, 1, RowShowDelay, [self, removal] {
        if (ChallengeMainPopup* popup = self.Get()) {
            popup->RowShown(removal);
        }
    });
    FadeChallengeRow(*view, 1, RowFadeInSeconds, RowFadeInDelay);
}

void ChallengeMainPopup::RowShown(std::uint32_t removal) {
    if (removal != removal_ || goingId_ < 0 || !IsShowing()) {
        return;
    }
    // Every row is released, not just the new one: goingId_ still holds the old id, which may no
    // longer match a row in the pool.
    for (const auto& row : rows_) {
        if (ChallengeItemView* view = row.Get()) {
            view->SetPressable(true);
        }
    }
    EndRemoval();
}

// Runs when no replacement was found. The going row's place in the pool has to be noted before
// RemoveItemByID, as afterwards its successor stands there.
void ChallengeMainPopup::CloseTheGap(std::uint32_t removal) {
    const ChallengesDataItem* record = list_.FindRecord(goingId_);
    const auto& pool = list_.Pool();
    const auto going = std::find_if(pool.begin(), pool.end(),
                                    [this](const ChallengesPoolRow& row) { return row.Active && row.Id == goingId_; });
    if (record == nullptr || going == pool.end()) {
        SetupChallenges();
        return;
    }
    const auto from = static_cast<std::size_t>(going - pool.begin());
    const bool dailyGone = record->IsDaily;
    // The going row moves to the end of the pool; the rows after it keep their records, one place up.
    list_.RemoveItemByID(goingId_, std::nullopt);
    if (dailyGone) {
        list_.SetDailyRows(list_.DailyRows() - 1);
        ApplyDailyCover(true);
    }
    const bool dailyLeft = list_.DailyRows() > 0;
    // Stops one short of the end, where the removed row now lies. With 6 pool rows and the third
    // going, from is 2 and k takes 2, 3 and 4; with StartIndex() at 4 these are list indices 6, 7
    // and 8.
    for (std::size_t k = from; k + 1 < list_.Pool().size(); ++k) {
        const ChallengesPoolRow& row = list_.Pool()[k];
        const ChallengesDataItem* shown = row.Active ? list_.FindRecord(row.Id) : nullptr;
        ChallengeItemView* view = row.Slot < rows_.size() ? rows_[row.Slot].Get() : nullptr;
        if (shown == nullptr || view == nullptr) {
            continue;
        }
        const std::int32_t index = list_.StartIndex() + static_cast<std::int32_t>(k);
        MoveChallengeRow(*view, list_.Layout().RowY(index, shown->IsDaily, dailyLeft), RowsMoveSeconds);
    }
    // The height is worked out now but applied in RowsSettled, so the content keeps its size while
    // the rows are still moving.
    settledHeight_ =
        list_.Layout().ContentHeightAfterRemoval(static_cast<std::int32_t>(list_.Records().size()), dailyLeft);
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    Engine::EngineTweens::Manager().DelayedCall(
        RowsSettleSeconds,
        [self, removal] {
            if (ChallengeMainPopup* popup = self.Get()) {
                popup->RowsSettled(removal);
            }
        },
        false);
}

void ChallengeMainPopup::RowsSettled(std::uint32_t removal) {
    if (removal != removal_ || goingId_ < 0 || !IsShowing()) {
        return;
    }
    SetContentHeight(settledHeight_);
    EndRemoval();
}

// The common end of a removal, also reached when there was nothing to remove. Clearing goingId_
// makes a callback that is still pending return early.
void ChallengeMainPopup::EndRemoval() {
    goingId_ = -1;
    replacement_.reset();
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && MayScroll()) {
        scroll->SetVertical(true);
    }
    // paidSignature_ was noted as the removal began. If the signature has moved on since, or the
    // rows differ from the campaign's lists, the list is built afresh; otherwise that state counts
    // as shown and only the items are updated.
    if (!ShowsTheCampaignsLists() || Signature() != paidSignature_) {
        SetupChallenges();
        return;
    }
    shownSignature_ = paidSignature_;
    UpdateItems();
}

// Starts at most one removal per call and returns whether it did. The loop ends there, since
// TakeRowAway may change the pool being walked.
bool ChallengeMainPopup::TakeAnExpiredRowAway() {
    const auto campaign = Campaign();
    if (!campaign) {
        return false;
    }
    for (const ChallengesPoolRow& row : list_.Pool()) {
        const ChallengesDataItem* record = row.Active ? list_.FindRecord(row.Id) : nullptr;
        const ChallengePtr challenge = record != nullptr ? record->Challenge : nullptr;
        // An expired challenge whose reward can still be collected keeps its row, and one already
        // in expired_ isn't taken a second time.
        if (!challenge || !challenge->IsExpired() || challenge->CanCollectReward() ||
            std::find(expired_.begin(), expired_.end(), challenge->UniqueId()) != expired_.end()) {
            continue;
        }
        expired_.push_back(challenge->UniqueId());
        // The campaign drops the timed-out challenge (and may draw the next one) before the row goes.
        if (record->IsDaily) {
            campaign->RefreshDailyChallenges();
        } else {
            campaign->RefreshGeneralChallenges();
        }
        // Taken after the refresh, so that EndRemoval doesn't mistake the refresh's own change for
        // a later one.
        paidSignature_ = Signature();
        TakeRowAway(row.Id);
        return true;
    }
    return false;
}

void ChallengeMainPopup::SkipPaid(std::int32_t id, const std::string& uniqueId) {
    const ChallengesDataItem* record = list_.FindRecord(id);
    // The id alone isn't enough: by now it may name another challenge, so the unique id has to
    // match too.
    if (IsBusyWithARow() || record == nullptr || !record->Challenge || record->Challenge->UniqueId() != uniqueId) {
        SetupChallenges();
        return;
    }
    paidSignature_ = Signature();
    TakeRowAway(id);
}

} // namespace Corvella::Tillora
