/*
 * Draws one calendar day and runs its star and lock animations. DrawCalendarDay stores the day's
 * state, borrows the shared animator if a won star is due, and then has UpdateCalendarDay set the
 * button, lock, shadow and stars from what was stored. A star waiting for its clip stays hidden
 * until UpdateCalendarDay runs again with true. LockedButtonAnim borrows the same animator, but
 * gives way while its WaitForAnimationEnd flag is set. Links are tested before use, so a cell with
 * missing parts still draws the rest.
 */
#include "dailypuzzle/screens/DailyWordCalendarDayContainer.h"

#include "dailypuzzle/screens/DailyWordCalendarPopupView.h"
#include "dailypuzzle/screens/DailyWordCalendarSharedAnimator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

#include <charconv>

namespace Corvella::Tillora::Presentation {

// Copies the editor links and nothing else. The drawn state, the row and day, and buttonImage_
// start at their defaults, so a copy has to be given its place and drawn again.
DailyWordCalendarDayContainer::DailyWordCalendarDayContainer(const DailyWordCalendarDayContainer& other)
    : Behaviour(other), _currentMothButtonSprite(other._currentMothButtonSprite),
      _passedMonthButtonSprite(other._passedMonthButtonSprite), _dayHolderButton(other._dayHolderButton),
      _dayNumber(other._dayNumber), _star_one(other._star_one), _star_two(other._star_two), _dayLock(other._dayLock),
      _dayShadow(other._dayShadow), _sharedAnimator(other._sharedAnimator) {}

void DailyWordCalendarDayContainer::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // The copied links still point at the source's objects. This swaps each one for what the clone
    // map gives, so that the clone doesn't draw on the cell it was copied from.
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_dayHolderButton);
    remap(_dayNumber);
    remap(_star_one);
    remap(_star_two);
    remap(_dayLock);
    remap(_dayShadow);
    remap(_sharedAnimator);
}

void DailyWordCalendarDayContainer::Awake() {
    // The button is looked up on the cell's own object, so it needs no link and is not among the
    // parts reported below.
    TakeOwnButton();
    const auto missing = [this](bool linked, const char* field) {
        if (!linked) {
            Engine::Debug::LogError(std::string("DailyWordCalendarDayContainer - missing ") + field, this);
        }
    };
    missing(static_cast<bool>(_dayNumber), "_dayNumber");
    missing(static_cast<bool>(_star_one), "_star_one");
    missing(static_cast<bool>(_star_two), "_star_two");
    missing(static_cast<bool>(_dayLock), "_dayLock");
    missing(static_cast<bool>(_dayShadow), "_dayShadow");
}

void DailyWordCalendarDayContainer::TakeOwnButton() {
    if (!_dayHolderButton) {
        _dayHolderButton.Reset(GetGameObject()->GetComponent<Engine::UI::Button>());
    }
    if (!buttonImage_) {
        buttonImage_.Reset(GetGameObject()->GetComponent<Engine::UI::Image>());
    }
}

std::array<float, 3> DailyWordCalendarDayContainer::Date() const {
    if (!_dayNumber) {
        return {0, 0, 0};
    }
    const std::string& text = _dayNumber->Text();
    int day = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    // The whole label must be a number: "12" gives 12, while "12a" stops before the end and gives
    // 0, as does an empty label.
    if (error != std::errc() || end != text.data() + text.size()) {
        day = 0;
    }
    return {static_cast<float>(day), static_cast<float>(month_), static_cast<float>(year_)};
}

void DailyWordCalendarDayContainer::SetStarsCount(std::int32_t count) {
    if (count > MaxStars) {
        Engine::Debug::LogWarning("You can't assign " + std::to_string(count) + ". Reseted to to 2, as maximum value.",
                                  this);
        count = MaxStars;
    }
    // A negative count becomes 0 without a warning, so starsCount_ stays within 0 to 2.
    starsCount_ = count < 0 ? 0 : count;
}

DailyWordCalendarSharedAnimator* DailyWordCalendarDayContainer::SharedAnimatorScript() const {
    return _sharedAnimator.Get();
}

void DailyWordCalendarDayContainer::SetSharedAnimatorScript(DailyWordCalendarSharedAnimator* animator) {
    _sharedAnimator.Reset(animator);
}

void DailyWordCalendarDayContainer::DrawCalendarDay(std::int32_t year, std::int32_t month, bool isCurrentMonth,
                                                    bool isSelectedDay, bool isLocked, const std::string& dayText,
                                                    bool starUpdate, std::int32_t starCount, bool isGreenStarOne,
                                                    bool isGreenStarTwo) {
    inMonth_ = isCurrentMonth;
    locked_ = isLocked;
    if (_dayNumber) {
        _dayNumber->SetText(dayText);
    }
    month_ = month;
    year_ = year;
    SetStarsCount(starCount);
    starUpdate_ = starUpdate;
    firstGreen_ = isGreenStarOne;
    secondGreen_ = isGreenStarTwo;
    DailyWordCalendarSharedAnimator* shared = _sharedAnimator.Get();
    // Tests the stored count, which SetStarsCount has already limited, and not the raw starCount.
    const bool due = starUpdate && !isLocked && starsCount_ >= 1;
    if (due && shared != nullptr) {
        // The newest star is the one animated: the first for a count of 1, the second for 2. With
        // a count of 1 and no first star linked, the second is used.
        Engine::UI::Image* under = starsCount_ == 1 && _star_one ? _star_one.Get() : _star_two.Get();
        if (under != nullptr) {
            shared->MoveUnder(under->GetGameObject()->GetTransform());
        }
        shared->CurrentAnimatedButton = rowDay_;
        shared->WaitForAnimationEnd = true;
        // Looks at the newest star's colour alone. With a count of 2, a green first star and a
        // gold second one, the clip plays; with the colours swapped it does not.
        if ((starsCount_ == 2 && !isGreenStarTwo) || (starsCount_ == 1 && !isGreenStarOne)) {
            shared->GetGameObject()->SetActive(true);
            shared->Play(DailyWordCalendarSharedAnimator::StarWinState);
        } else {
            // A green star is not won: nothing plays, and nothing is left waiting for its end.
            shared->WaitForAnimationEnd = false;
            starUpdate_ = false;
        }
    }
    // starUpdate_ is read again here because the green branch may have cleared it. A due gold star
    // is therefore passed as not ended and stays hidden, while a green one shows at once.
    UpdateCalendarDay(!(due && starUpdate_));
    DailyWordCalendarPopupView* view = shared ? shared->CalendarView() : nullptr;
    // The star sprites come from the view, which is reached through the shared animator. Without
    // the animator, the view or either sprite name, both stars keep the sprites they have.
    if (view != nullptr && !view->GreenStarSprite().empty() && !view->GoldStarSprite().empty()) {
        if (_star_one) {
            _star_one->SetSprite(isGreenStarOne ? view->GreenStarSprite() : view->GoldStarSprite());
        }
        if (_star_two) {
            _star_two->SetSprite(isGreenStarTwo ? view->GreenStarSprite() : view->GoldStarSprite());
        }
    }
    if (isSelectedDay && view != nullptr) {
        view->SetCurrentSelectedButton(this);
    }
}

void DailyWordCalendarDayContainer::UpdateCalendarDay(bool animationEnded) {
    Engine::UI::Image* image = buttonImage_.Get();
    if (locked_) {
        if (image != nullptr && !_passedMonthButtonSprite.empty()) {
            image->SetSprite(_passedMonthButtonSprite);
        }
        if (_dayLock) {
            _dayLock->SetEnabled(true);
        }
        if (_dayShadow) {
            _dayShadow->SetActive(true);
        }
        if (_star_one && _star_two) {
            _star_one->SetEnabled(false);
            _star_two->SetEnabled(false);
        }
        // A locked day ends here, so its star count and month have no effect on its look.
        return;
    }
    if (_dayLock) {
        _dayLock->SetEnabled(false);
    }
    if (_dayShadow) {
        _dayShadow->SetActive(false);
    }
    if (image != nullptr) {
        const std::string& sprite = inMonth_ ? _currentMothButtonSprite : _passedMonthButtonSprite;
        if (!sprite.empty()) {
            image->SetSprite(sprite);
        }
    }
    if (!_star_one || !_star_two) {
        return;
    }
    // With a count of 2 and the clip still running, the first star shows and the second waits.
    // With a count of 1 the first star is the one that waits.
    _star_one->SetEnabled(starsCount_ == 2 || (starsCount_ == 1 && animationEnded));
    _star_two->SetEnabled(starsCount_ == 2 && animationEnded);
}

void DailyWordCalendarDayContainer::LockedButtonAnim() {
    DailyWordCalendarSharedAnimator* shared = _sharedAnimator.Get();
    // A running clip keeps the animator, so this request is dropped and not queued.
    if (shared == nullptr || shared->WaitForAnimationEnd) {
        return;
    }
    DailyWordCalendarPopupView* view = shared->CalendarView();
    if (view != nullptr && view->GetGameObject()->GetTransform()->ChildCount() > 0) {
        shared->MoveUnder(view->GetGameObject()->GetTransform()->GetChild(0));
    }
    // The position is set after the move to the new parent, so that the animator ends up on this
    // cell.
    shared->GetGameObject()->GetTransform()->SetPosition(GetGameObject()->GetTransform()->Position());
    if (shared->LockToolTip && shared->LockToolTipCenter) {
        shared->LockToolTip->GetGameObject()->GetTransform()->SetPosition(
            shared->LockToolTipCenter->GetGameObject()->GetTransform()->Position());
    }
    shared->GetGameObject()->SetActive(true);
    // The cell's own lock and shadow are hidden while the shared clip plays. This method doesn't
    // bring them back; UpdateCalendarDay does, as locked_ is still true.
    if (_dayLock) {
        _dayLock->SetEnabled(false);
    }
    if (_dayShadow) {
        _dayShadow->SetActive(false);
    }
    shared->CurrentAnimatedButton = rowDay_;
    shared->WaitForAnimationEnd = true;
    shared->Play(DailyWordCalendarSharedAnimator::LockedState);
}

} // namespace Corvella::Tillora::Presentation
