/*
 * Draws a week row's gift box from its fullness and, at 7, hands the box to the animator that the
 * rows share. AssignRowFullness sets the still look and records an unpack request; Step, run each
 * frame, holds the request until that animator is free, then hides the row's own gift graphics and
 * starts the clip in their place. The row does not finish the job itself: when the clip ends, the
 * animator calls AssignRowFullness with Claimed, which shows the opened box.
 */
#include "dailypuzzle/screens/DailyWordCalendarRowContainer.h"

#include "dailypuzzle/screens/DailyWordCalendarSharedAnimator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

// Copies the links but not the state, so a clone starts with RowID 0, fullness 0 and no unpack
// request; its RowID has to be set again.
DailyWordCalendarRowContainer::DailyWordCalendarRowContainer(const DailyWordCalendarRowContainer& other)
    : Behaviour(other), _dailyWordCalendarDays(other._dailyWordCalendarDays), _giftContainer(other._giftContainer),
      _giftContainerLabel(other._giftContainerLabel), _giftContainerChecker(other._giftContainerChecker),
      _closedGiftBox(other._closedGiftBox), _openedGiftBox(other._openedGiftBox),
      _sharedAnimator(other._sharedAnimator) {}

// The copied links still point at the source row's objects; each is swapped for its counterpart in
// the map, or the clone would draw on the original row.
void DailyWordCalendarRowContainer::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    for (auto& day : _dailyWordCalendarDays) {
        remap(day);
    }
    remap(_giftContainer);
    remap(_giftContainerLabel);
    remap(_giftContainerChecker);
    remap(_closedGiftBox);
    remap(_openedGiftBox);
    remap(_sharedAnimator);
}

void DailyWordCalendarRowContainer::Awake() {
    const auto missing = [this](bool linked, const char* field) {
        if (!linked) {
            Engine::Debug::LogError(std::string("DailyWordCalendarRowContainer - missing ") + field, this);
        }
    };
    missing(static_cast<bool>(_giftContainer), "_giftContainer");
    missing(static_cast<bool>(_giftContainerLabel), "_giftContainerLabel");
    missing(static_cast<bool>(_giftContainerChecker), "_giftContainerChecker");
    missing(static_cast<bool>(_closedGiftBox), "_closedGiftBox");
    missing(static_cast<bool>(_openedGiftBox), "_openedGiftBox");
    if (_dailyWordCalendarDays.size() < 7) {
        Engine::Debug::LogError("DailyWord Calendar Row Container - DailyWordCalendarRowContainer contains < 7 days",
                                this);
    }
}

DailyWordCalendarDayContainer* DailyWordCalendarRowContainer::Day(std::size_t index) const {
    return index < _dailyWordCalendarDays.size() ? _dailyWordCalendarDays[index].Get() : nullptr;
}

void DailyWordCalendarRowContainer::SetSharedAnimator(DailyWordCalendarSharedAnimator* animator) {
    _sharedAnimator.Reset(animator);
}

void DailyWordCalendarRowContainer::AssignRowFullness(std::int32_t completedDays) {
    fullness_ = completedDays;
    const bool opened = completedDays > 7;
    if (_closedGiftBox) {
        _closedGiftBox->SetEnabled(!opened);
    }
    if (_openedGiftBox) {
        _openedGiftBox->SetEnabled(opened);
    }
    if (_giftContainerLabel) {
        _giftContainerLabel->SetEnabled(!opened);
        if (completedDays < 7) {
            _giftContainerLabel->SetText(std::to_string(completedDays) + "/7");
        }
    }
    if (_giftContainerChecker) {
        _giftContainerChecker->SetEnabled(opened);
    }
    // Exactly 7 requests the unpacking: 6 shows "6/7" and withdraws a pending request, 8 shows the
    // opened box without a clip.
    unpackBoxGift_ = completedDays == 7;
}

void DailyWordCalendarRowContainer::Step() {
    DailyWordCalendarSharedAnimator* shared = _sharedAnimator.Get();
    if (shared == nullptr) {
        return;
    }
    // The first step that finds an animator just notes it, so a clip starts on the second such
    // step at the earliest.
    if (!animatorKnown_) {
        animatorKnown_ = true;
        return;
    }
    // When two rows are full, the first to step takes the animator; the other keeps its request
    // and tries again each frame.
    if (!unpackBoxGift_ || shared->WaitForAnimationEnd) {
        return;
    }
    // The clip's end event reads this to know which row to raise and mark as claimed.
    shared->GiftReceivedRow = RowID;
    if (_closedGiftBox) {
        _closedGiftBox->SetEnabled(false);
    }
    if (_openedGiftBox) {
        _openedGiftBox->SetEnabled(false);
    }
    if (_giftContainerLabel) {
        _giftContainerLabel->SetEnabled(false);
    }
    if (_giftContainerChecker) {
        _giftContainerChecker->SetEnabled(false);
    }
    if (_giftContainer) {
        shared->MoveUnder(_giftContainer->GetTransform());
    }
    shared->GetGameObject()->SetActive(true);
    shared->Play(DailyWordCalendarSharedAnimator::UnpackBoxState);
    unpackBoxGift_ = false;
    shared->WaitForAnimationEnd = true;
}

} // namespace Corvella::Tillora::Presentation
