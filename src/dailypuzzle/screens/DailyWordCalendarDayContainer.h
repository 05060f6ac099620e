#pragma once

// One day cell of the calendar's grid: its number, its look for the shown month or another one, a lock for a
// day after today, and up to two stars (gold for a guessed puzzle, green for one still to play). The star being
// won stays hidden until the shared animator's star clip ends. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarSharedAnimator;

class DailyWordCalendarDayContainer final : public Engine::Behaviour {
public:
    static constexpr std::int32_t MaxStars = 2;

    DailyWordCalendarDayContainer() = default;
    DailyWordCalendarDayContainer(const DailyWordCalendarDayContainer& other);

    // --- editor links (any may be missing: that part is not drawn)
    std::string _currentMothButtonSprite;
    std::string _passedMonthButtonSprite;
    Engine::ObjectPtr<Engine::UI::Button> _dayHolderButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _dayNumber;
    Engine::ObjectPtr<Engine::UI::Image> _star_one;
    Engine::ObjectPtr<Engine::UI::Image> _star_two;
    Engine::ObjectPtr<Engine::UI::Image> _dayLock;
    Engine::ObjectPtr<Engine::GameObject> _dayShadow;
    Engine::ObjectPtr<DailyWordCalendarSharedAnimator> _sharedAnimator;

    // (day, month, year) of the last draw: the day read from the label (0 when it is not a number).
    std::array<float, 3> Date() const;
    bool LockedState() const noexcept { return locked_; }
    bool StarUpdateState() const noexcept { return starUpdate_; }
    void SetStarUpdateState(bool value) noexcept { starUpdate_ = value; }
    std::int32_t StarsCount() const noexcept { return starsCount_; }
    // Above 2 stores 2 with a warning.
    void SetStarsCount(std::int32_t count);
    bool IsInShownMonth() const noexcept { return inMonth_; }
    bool IsFirstStarGreen() const noexcept { return firstGreen_; }
    bool IsSecondStarGreen() const noexcept { return secondGreen_; }
    Engine::UI::Button* DayHolderButton() const { return _dayHolderButton.Get(); }
    Engine::UI::Image* ButtonImage() const { return buttonImage_.Get(); }
    DailyWordCalendarSharedAnimator* SharedAnimatorScript() const;
    void SetSharedAnimatorScript(DailyWordCalendarSharedAnimator* animator);
    std::pair<std::int32_t, std::int32_t> RowDay() const noexcept { return rowDay_; }
    void SetRowDay(std::pair<std::int32_t, std::int32_t> rowDay) noexcept { rowDay_ = rowDay; }
    // Takes the day button and its image from the cell's own object when none is linked.
    void TakeOwnButton();

    void DrawCalendarDay(std::int32_t year, std::int32_t month, bool isCurrentMonth, bool isSelectedDay, bool isLocked,
                         const std::string& dayText, bool starUpdate, std::int32_t starCount, bool isGreenStarOne,
                         bool isGreenStarTwo);
    void UpdateCalendarDay(bool animationEnded);
    // The lock's clip, unless another shared animation runs.
    void LockedButtonAnim();

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::UI::Image> buttonImage_;
    bool starUpdate_ = false;
    bool locked_ = false;
    bool inMonth_ = false;
    bool firstGreen_ = false;
    bool secondGreen_ = false;
    std::int32_t month_ = 0;
    std::int32_t year_ = 0;
    std::int32_t starsCount_ = 0;
    std::pair<std::int32_t, std::int32_t> rowDay_{0, 0};
};

} // namespace Corvella::Tillora::Presentation
