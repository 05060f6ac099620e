#pragma once

// The calendar popup's view: the month's name, the progress bar ending in the month's chest (its prize tooltip
// on the chest's button), the arrows and three dots between the months, the info button, the outline of
// today's cell and up to six week rows of day cells over one shared animator. It raises one event per control
// and draws what the popup asks; its page switch clip ("WC_nextMonth", "WC_prevMonth") raises the header's
// event (1 or 2), the rows' events (4 to 9, rows 0 to 5) and then 0 (dots and outline) over its length, its
// closing clip ("WC_out") event 10. Its grid describes itself to the text front end (DailyWordCalendarGridText).
// Main thread only.

#include "dailypuzzle/screens/DailyWordCalendarRowContainer.h"
#include "dailypuzzle/screens/DailyWordCalendarSharedAnimator.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopupView final : public Engine::Behaviour {
public:
    static constexpr std::int32_t RowCount = 6;
    static constexpr float BarEmpty = -428.0f;
    static constexpr float BarLength = 900.0f;
    static constexpr float FadeSeconds = 0.33f;
    static constexpr const char* InState = "WC_in";
    static constexpr const char* OutState = "WC_out";
    static constexpr const char* NextMonthState = "WC_nextMonth";
    static constexpr const char* PrevMonthState = "WC_prevMonth";
    static constexpr const char* NoneState = "none";
    static constexpr std::array<const char*, 12> MonthKeys{
        "dailyword.calendar.jan",  "dailyword.calendar.feb", "dailyword.calendar.mar", "dailyword.calendar.apr",
        "dailyword.calendar.may",  "dailyword.calendar.jun", "dailyword.calendar.jul", "dailyword.calendar.aug",
        "dailyword.calendar.sept", "dailyword.calendar.oct", "dailyword.calendar.nov", "dailyword.calendar.dec"};
    static constexpr std::array<const char*, 12> MonthNames{"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};

    DailyWordCalendarPopupView() = default;
    DailyWordCalendarPopupView(const DailyWordCalendarPopupView& other);

    // --- editor links
    Engine::ObjectPtr<DailyWordCalendarSharedAnimator> _sharedAnimator;
    std::vector<Engine::ObjectPtr<DailyWordCalendarRowContainer>> _rows;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressLabel;
    Engine::ObjectPtr<Engine::UI::RectTransform> _progressBar;
    Engine::ObjectPtr<Engine::UI::Image> _closedChest;
    Engine::ObjectPtr<Engine::UI::Image> _openedChest;
    Engine::ObjectPtr<Engine::UI::Image> _selectedDayOutline;
    Engine::ObjectPtr<Engine::UI::Image> _scrollDot;
    Engine::ObjectPtr<Engine::GameObject> _Dot_0;
    Engine::ObjectPtr<Engine::GameObject> _Dot_1;
    Engine::ObjectPtr<Engine::GameObject> _Dot_2;
    Engine::ObjectPtr<Engine::UI::TextLabel> _monthLabel;
    Engine::ObjectPtr<Engine::UI::Button> _nextMonthButton;
    Engine::ObjectPtr<Engine::UI::Button> _previousMonthButton;
    Engine::ObjectPtr<Engine::UI::Button> _closeButton;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::UI::Button> _tooltipButton;
    // The month's prize as the chest's tooltip shows it (a label; hidden until the chest is tapped).
    Engine::ObjectPtr<Engine::UI::TextLabel> _prizeTooltip;
    // The grid: it reads as the month's lines on the text front end.
    Engine::ObjectPtr<Engine::GameObject> _grid;
    std::string _goldStarSprite;
    std::string _greenStarSprite;
    // The page switch clip's length.
    float _pageSwitchSeconds = 0.4f;

    // --- events
    Event<>& NextPage() { return nextPage_; }
    Event<>& PreviusPage() { return previusPage_; }
    Event<DailyWordCalendarDayContainer*>& DayClick() { return dayClick_; }
    Event<std::int32_t>& RowWinned() { return rowWinned_; }
    Event<>& InfoClick() { return infoClick_; }
    Event<std::int32_t>& ScrollUpdateRow() { return scrollUpdateRow_; }
    Event<>& ScrollUpdateMonth() { return scrollUpdateMonth_; }

    DailyWordCalendarDayContainer* CurrentSelectedButton() const { return selected_.Get(); }
    void SetCurrentSelectedButton(DailyWordCalendarDayContainer* day) { selected_.Reset(day); }
    DailyWordCalendarRowContainer* Row(std::size_t index) const;
    std::size_t RowsLinked() const noexcept { return _rows.size(); }
    const std::string& GreenStarSprite() const noexcept { return _greenStarSprite; }
    const std::string& GoldStarSprite() const noexcept { return _goldStarSprite; }
    // The localized text of a key (none: the default).
    void SetLocalize(std::function<std::string(const std::string& key, const std::string& fallback)> localize) {
        localize_ = std::move(localize);
    }
    void SetPrizeText(const std::string& prize);

    // --- drawing
    void OpenPopup() { PlayMain(InState); }
    void ClosePopup() { PlayMain(OutState); }
    void UpdateMonthData(std::int32_t year, std::int32_t month, float days, float completedDays, bool isLastMonth,
                         bool isFirstMonth);
    void UpdateMonthProgress();
    void NextMonthClick();
    void PreviusMonthClick();
    void DayButtonClick(std::int32_t row, std::int32_t day);
    void ShowGiftBoxPopup(std::int32_t row) { rowWinned_.Raise(row); }
    void InfoClicked() { infoClick_.Raise(); }
    void AssignTutorialState(bool isTutorial, std::int32_t row, std::int32_t day);
    // The events of the main clips (see above).
    void UpdateAnimEvents(std::int32_t eventId);
    // The bar's per-frame step: filling and the chest's crossfade, the glow's turn.
    void StepBar(float deltaSeconds);

    static float ParametricBlend(float t) { return t * t / (2.0f * (t * t - t) + 1.0f); }
    static Engine::Color ParametricAlphaBlend(Engine::Color color, float t) {
        color.a = t;
        return color;
    }

    // --- what is drawn, for the text front end and the tests
    std::int32_t Year() const noexcept { return year_; }
    std::int32_t Month() const noexcept { return month_; }
    const std::string& MonthName() const;
    bool IsFirstMonth() const noexcept { return isFirst_; }
    bool IsLastMonth() const noexcept { return isLast_; }
    // 0, 1 or 2.
    std::int32_t ActiveDot() const noexcept { return dot_; }
    bool IsBarFilling() const noexcept { return filling_; }
    // (was complete, is complete).
    std::pair<std::int32_t, std::int32_t> ChestPair() const noexcept { return {chestWas_, chestNow_}; }
    Engine::UI::Image* ChestGlow() const { return glow_.Get(); }
    const std::string& PlayingState() const noexcept { return mainState_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PlayMain(const std::string& state);
    void PrepareRows();
    void SetArrow(Engine::UI::Button* arrow, bool shown);
    void MoveDot(bool forward);

    Engine::ObjectPtr<DailyWordCalendarDayContainer> selected_;
    Engine::ObjectPtr<Engine::UI::Image> glow_;
    std::function<std::string(const std::string&, const std::string&)> localize_;
    std::array<Engine::Vector3, 3> dotPositions_{};
    std::int32_t dot_ = 1;
    bool dotsSwapping_ = false;
    bool isFirst_ = false;
    bool isLast_ = false;
    std::int32_t year_ = 0;
    std::int32_t month_ = 1;
    float days_ = 0;
    float completedDays_ = 0;
    bool filling_ = false;
    float timer_ = 0;
    std::int32_t chestWas_ = 0;
    std::int32_t chestNow_ = 0;
    std::string mainState_;
    // The main clip's events still to come: (time from the clip's start, event id).
    std::vector<std::pair<float, std::int32_t>> clipEvents_;
    float clipTime_ = 0;

    Event<> nextPage_;
    Event<> previusPage_;
    Event<DailyWordCalendarDayContainer*> dayClick_;
    Event<std::int32_t> rowWinned_;
    Event<> infoClick_;
    Event<std::int32_t> scrollUpdateRow_;
    Event<> scrollUpdateMonth_;
};

// The calendar's grid on the text front end: "Mo Tu We Th Fr Sa Su", a line per row shown ("1** 2*o 3o- ...",
// another month's day in brackets, "> " before the tutorial's day, then the row's gift "3/7", "[open]" or a
// tick) and the legend; it takes "day 5" (that day of the shown month) and "day 28 Dec" (a day of another
// month shown in the grid) as taps on the day.
class DailyWordCalendarGridText final : public Engine::Behaviour,
                                        public Engine::UI::ITextPresentable,
                                        public Engine::UI::ITextCommandTarget {
public:
    Engine::ObjectPtr<DailyWordCalendarPopupView> view;

    std::vector<std::string> PresentText() const override;
    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;

    // The cell a "day ..." line names; none when it names no cell shown.
    DailyWordCalendarDayContainer* FindDay(const std::string& line) const;
};

} // namespace Corvella::Tillora::Presentation
