/*
 * Turns button taps into events for the popup and animates the month on show. A month arrow calls
 * PlayMain, which queues timed step ids; Update takes them off as they come due, and
 * UpdateAnimEvents raises the redraw events or ends the clip. UpdateMonthData stores the new
 * month's figures, after which StepBar moves the progress bar and crossfades the chest over
 * several frames. Awake has to run before a clip ends, as it records the dot positions.
 * DailyWordCalendarGridText prints the same grid as text and feeds typed day commands into
 * DayButtonClick.
 */
#include "dailypuzzle/screens/DailyWordCalendarPopupView.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Corvella::Tillora::Presentation {

// Copies the linked objects and the clip length; clip, bar, dot and selection state start afresh,
// and glow_ and dotPositions_ are filled by the clone's own Awake. The copied pointers refer to
// the source's objects until OnCloned remaps them, so a new linked object has to be added in both
// places.
DailyWordCalendarPopupView::DailyWordCalendarPopupView(const DailyWordCalendarPopupView& other)
    : Behaviour(other), _sharedAnimator(other._sharedAnimator), _rows(other._rows),
      _progressLabel(other._progressLabel), _progressBar(other._progressBar), _closedChest(other._closedChest),
      _openedChest(other._openedChest), _selectedDayOutline(other._selectedDayOutline), _scrollDot(other._scrollDot),
      _Dot_0(other._Dot_0), _Dot_1(other._Dot_1), _Dot_2(other._Dot_2), _monthLabel(other._monthLabel),
      _nextMonthButton(other._nextMonthButton), _previousMonthButton(other._previousMonthButton),
      _closeButton(other._closeButton), _infoButton(other._infoButton), _tooltipButton(other._tooltipButton),
      _prizeTooltip(other._prizeTooltip), _grid(other._grid), _goldStarSprite(other._goldStarSprite),
      _greenStarSprite(other._greenStarSprite), _pageSwitchSeconds(other._pageSwitchSeconds) {}

// Points the clone at its own counterparts. The two star sprites and the clip length stay as
// copied.
void DailyWordCalendarPopupView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_sharedAnimator);
    for (auto& row : _rows) {
        remap(row);
    }
    remap(_progressLabel);
    remap(_progressBar);
    remap(_closedChest);
    remap(_openedChest);
    remap(_selectedDayOutline);
    remap(_scrollDot);
    remap(_Dot_0);
    remap(_Dot_1);
    remap(_Dot_2);
    remap(_monthLabel);
    remap(_nextMonthButton);
    remap(_previousMonthButton);
    remap(_closeButton);
    remap(_infoButton);
    remap(_tooltipButton);
    remap(_prizeTooltip);
    remap(_grid);
}

DailyWordCalendarRowContainer* DailyWordCalendarPopupView::Row(std::size_t index) const {
    return index < _rows.size() ? _rows[index].Get() : nullptr;
}

void DailyWordCalendarPopupView::Awake() {
    // A missing link is logged and Awake goes on, so later code has to test its links before use.
    const auto missing = [this](bool linked, const char* field) {
        if (!linked) {
            Engine::Debug::LogError(std::string("DailyWord Calendar View - missing ") + field, this);
        }
    };
    missing(static_cast<bool>(_sharedAnimator), "_sharedAnimator");
    missing(static_cast<bool>(_progressLabel), "_progressLabel");
    missing(static_cast<bool>(_progressBar), "_progressBar");
    missing(static_cast<bool>(_closedChest), "_closedChest");
    missing(static_cast<bool>(_openedChest), "_openedChest");
    missing(static_cast<bool>(_selectedDayOutline), "_selectedDayOutline");
    missing(static_cast<bool>(_scrollDot), "_scrollDot");
    missing(_Dot_0 && _Dot_1 && _Dot_2, "_Dot_0, _Dot_1, _Dot_2");
    missing(static_cast<bool>(_monthLabel), "_monthLabel");
    missing(_nextMonthButton && _previousMonthButton, "the month arrows");
    missing(static_cast<bool>(_infoButton), "_infoButton");
    if (_rows.size() < RowCount) {
        Engine::Debug::LogError("DailyWord Calendar View - DailyWordCalendarRowContainer contains < 6 rows", this);
    }
    if (_closedChest) {
        // The glow has no field of its own: it is the image on the first child of the closed
        // chest's first child. A shallower hierarchy leaves glow_ null, and StepBar then skips it.
        Engine::Transform* chest = _closedChest->GetGameObject()->GetTransform();
        Engine::Transform* first = chest->ChildCount() > 0 ? chest->GetChild(0) : nullptr;
        Engine::Transform* glow = first && first->ChildCount() > 0 ? first->GetChild(0) : nullptr;
        glow_.Reset(glow ? glow->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr);
    }
    // Recorded now because the clip's closing step moves _scrollDot to one of these three places.
    const std::array<Engine::GameObject*, 3> dots{_Dot_0.Get(), _Dot_1.Get(), _Dot_2.Get()};
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] != nullptr) {
            dotPositions_[i] = dots[i]->GetTransform()->LocalPosition();
        }
    }
    Engine::ObjectPtr<DailyWordCalendarPopupView> self(this);
    // The listener holds an ObjectPtr instead of this and does nothing when it gives null.
    const auto on = [self](Engine::UI::Button* button, void (DailyWordCalendarPopupView::*step)()) {
        if (button != nullptr) {
            button->OnClick().AddListener([self, step] {
                if (DailyWordCalendarPopupView* view = self.Get()) {
                    (view->*step)();
                }
            });
        }
    };
    on(_infoButton.Get(), &DailyWordCalendarPopupView::InfoClicked);
    on(_nextMonthButton.Get(), &DailyWordCalendarPopupView::NextMonthClick);
    on(_previousMonthButton.Get(), &DailyWordCalendarPopupView::PreviusMonthClick);
    if (Engine::UI::Button* tooltip = _tooltipButton.Get()) {
        tooltip->OnClick().AddListener([self] {
            DailyWordCalendarPopupView* view = self.Get();
            if (view != nullptr && view->_prizeTooltip) {
                Engine::GameObject* shown = view->_prizeTooltip->GetGameObject();
                shown->SetActive(!shown->ActiveSelf());
            }
        });
    }
    // Added just when the grid has none, so the grid is not presented twice.
    if (_grid && _grid->GetComponent<DailyWordCalendarGridText>() == nullptr) {
        _grid->AddComponent<DailyWordCalendarGridText>()->view.Reset(this);
    }
    if (_sharedAnimator && !_rows.empty()) {
        PrepareRows();
    }
}

// Gives rows and cells the coordinates that later identify a tap. The shared animator's object is
// switched off here until AssignTutorialState needs it.
void DailyWordCalendarPopupView::PrepareRows() {
    DailyWordCalendarSharedAnimator* shared = _sharedAnimator.Get();
    shared->SetCalendarView(this);
    shared->GetGameObject()->SetActive(false);
    Engine::ObjectPtr<DailyWordCalendarPopupView> self(this);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        DailyWordCalendarRowContainer* row = _rows[i].Get();
        if (row == nullptr) {
            continue;
        }
        row->SetSharedAnimator(shared);
        row->RowID = static_cast<std::int32_t>(i);
        for (std::size_t j = 0; j < row->DayCount(); ++j) {
            DailyWordCalendarDayContainer* day = row->Day(j);
            if (day == nullptr) {
                continue;
            }
            day->TakeOwnButton();
            day->SetSharedAnimatorScript(shared);
            day->SetRowDay({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
            if (Engine::UI::Button* button = day->DayHolderButton()) {
                // The listener keeps the indices, not the cell; DayButtonClick looks the cell up
                // when the tap comes.
                const auto r = static_cast<std::int32_t>(i);
                const auto d = static_cast<std::int32_t>(j);
                button->OnClick().AddListener([self, r, d] {
                    if (DailyWordCalendarPopupView* view = self.Get()) {
                        view->DayButtonClick(r, d);
                    }
                });
            }
        }
    }
}

// The close button is left to the popup, which added its listener. The day buttons keep theirs,
// which test the view before acting.
void DailyWordCalendarPopupView::OnDestroy() {
    for (Engine::UI::Button* button :
         {_infoButton.Get(), _nextMonthButton.Get(), _previousMonthButton.Get(), _tooltipButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
}

void DailyWordCalendarPopupView::Start() {
    clipEvents_.clear();
}

void DailyWordCalendarPopupView::SetPrizeText(const std::string& prize) {
    if (_prizeTooltip) {
        _prizeTooltip->SetText(prize);
    }
}

const std::string& DailyWordCalendarPopupView::MonthName() const {
    return _monthLabel ? _monthLabel->Text() : mainState_;
}

// Replaces the running clip, whose remaining steps are lost. A page switch queues the header and
// rows afresh, so rows that an interrupted switch had not reached are still redrawn. A state other
// than the four tested here queues nothing.
void DailyWordCalendarPopupView::PlayMain(const std::string& state) {
    mainState_ = state;
    clipTime_ = 0;
    clipEvents_.clear();
    const float length = std::max(_pageSwitchSeconds, 0.0f);
    // With a length of 1 second the header step falls at 0.25, rows 0 to 5 at 0.30, 0.38, 0.46,
    // 0.54, 0.62 and 0.70, and the closing step at 1.0. The times must be added in rising order,
    // because Update looks at the front entry alone. A length of 0 makes the steps due together,
    // still in this order.
    if (state == NextMonthState || state == PrevMonthState) {
        // The header at a quarter, the rows one after the other up to three quarters, the dots at the end.
        clipEvents_.emplace_back(length * 0.25f, state == NextMonthState ? 1 : 2);
        for (std::int32_t row = 0; row < RowCount; ++row) {
            // Row ids begin at 4, so row 3 travels as id 7 and UpdateAnimEvents turns it back into
            // 3.
            clipEvents_.emplace_back(length * (0.3f + 0.08f * static_cast<float>(row)), 4 + row);
        }
        clipEvents_.emplace_back(length, 0);
    } else if (state == OutState) {
        clipEvents_.emplace_back(0.0f, 10);
    } else if (state == InState) {
        clipEvents_.emplace_back(0.0f, 0);
    }
}

void DailyWordCalendarPopupView::Update() {
    const float delta = Engine::Time::DeltaTime();
    if (!clipEvents_.empty()) {
        clipTime_ += delta;
        // One long frame may cover several steps, hence the loop. The id is copied and the entry
        // erased before it runs, as a handler may call PlayMain and clear the list.
        while (!clipEvents_.empty() && clipEvents_.front().first <= clipTime_) {
            const std::int32_t id = clipEvents_.front().second;
            clipEvents_.erase(clipEvents_.begin());
            UpdateAnimEvents(id);
        }
    }
    // Stepped after the clip, so a header step that brings new figures moves the bar in the same
    // frame.
    StepBar(delta);
}

void DailyWordCalendarPopupView::UpdateMonthData(std::int32_t year, std::int32_t month, float days, float completedDays,
                                                 bool isLastMonth, bool isFirstMonth) {
    // Worked out from the old figures, so it has to come before they are overwritten. If 30 of 30
    // days were complete and the new month has 12 of 31, chestWas_ is 1, UpdateMonthProgress sets
    // chestNow_ to 0, and StepBar fades the closed chest back in.
    const std::int32_t was = days_ > 0 && completedDays_ >= days_ ? 1 : 0;
    chestWas_ = was;
    chestNow_ = was;
    days_ = days;
    completedDays_ = completedDays;
    // Keeps the index into the month names between 0 and 11 whatever month is passed.
    month_ = std::clamp(month, 1, 12);
    year_ = year;
    isFirst_ = isFirstMonth;
    isLast_ = isFirstMonth ? false : isLastMonth;
    if (_monthLabel) {
        const auto index = static_cast<std::size_t>(month_ - 1);
        std::string name = localize_ ? localize_(MonthKeys[index], MonthNames[index]) : MonthNames[index];
        _monthLabel->SetText(name + " " + std::to_string(year_));
    }
    UpdateMonthProgress();
}

void DailyWordCalendarPopupView::UpdateMonthProgress() {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    completedDays_ = std::clamp(completedDays_, 0.0f, std::max(days_, 0.0f));
    if (_progressLabel) {
        // Fractions are cut off in the label: 12.9 of 30 reads 12/30, while the bar uses the full
        // value.
        _progressLabel->SetText(std::to_string(static_cast<std::int32_t>(completedDays_)) + "/" +
                                std::to_string(static_cast<std::int32_t>(days_)));
    }
    // Lets StepBar run; a fill already under way keeps its timer_ and heads for the new target.
    filling_ = true;
    chestNow_ = days_ > 0 && completedDays_ >= days_ ? 1 : 0;
    if (isLast_) {
        SetArrow(_nextMonthButton.Get(), false);
        dot_ = 2;
    } else if (isFirst_) {
        SetArrow(_previousMonthButton.Get(), false);
        dot_ = 0;
    } else {
        SetArrow(_nextMonthButton.Get(), true);
        SetArrow(_previousMonthButton.Get(), true);
    }
}

// Hides an arrow through alpha and the enabled flag, leaving its object active. When showing,
// alpha becomes 1 just for a fully transparent image, so one at 0.5 keeps its value.
void DailyWordCalendarPopupView::SetArrow(Engine::UI::Button* arrow, bool shown) {
    if (arrow == nullptr) {
        return;
    }
    if (auto* image = arrow->GetGameObject()->GetComponent<Engine::UI::Image>()) {
        if (!shown || image->GetColor().a <= 0) {
            image->SetAlpha(shown ? 1.0f : 0.0f);
        }
    }
    arrow->SetEnabled(shown);
}

// timer_ runs from 0 to 1 at three times real time, so a fill takes about a third of a second.
// With frames of 0.1 seconds it reads 0.3, 0.6, 0.9 and then 1.2, which enters the closing branch.
// That branch sets the exact end values, because the last blended frame can stop short of them.
void DailyWordCalendarPopupView::StepBar(float deltaSeconds) {
    if (filling_) {
        timer_ += deltaSeconds * 3.0f;
        // 15 of 30 days give half of BarLength. A month with no days gives 0 and avoids the
        // division.
        const float target = days_ > 0 ? completedDays_ / days_ * BarLength : 0.0f;
        Engine::UI::RectTransform* bar = _progressBar.Get();
        Engine::UI::Image* glow = glow_.Get();
        if (timer_ <= 1.0f) {
            if (bar != nullptr) {
                bar->SetOffsetMax({target * ParametricBlend(timer_) + BarEmpty, bar->OffsetMax().y});
            }
            // The chests fade against each other just when completeness has changed; otherwise
            // their alpha is left alone until the fill ends.
            if (chestWas_ == 0 && chestNow_ == 1) {
                if (_closedChest) {
                    _closedChest->SetAlpha(1.0f - timer_);
                }
                if (_openedChest) {
                    _openedChest->SetAlpha(timer_);
                }
                if (glow != nullptr) {
                    glow->SetAlpha(timer_);
                }
            } else if (chestWas_ == 1 && chestNow_ == 0) {
                if (_closedChest) {
                    _closedChest->SetAlpha(timer_);
                }
                if (_openedChest) {
                    _openedChest->SetAlpha(1.0f - timer_);
                }
                if (glow != nullptr) {
                    glow->SetAlpha(1.0f - timer_);
                }
            }
        } else {
            timer_ = 0;
            filling_ = false;
            if (bar != nullptr) {
                bar->SetOffsetMax({target + BarEmpty, bar->OffsetMax().y});
            }
            const bool complete = chestNow_ == 1;
            if (_closedChest) {
                _closedChest->SetColor(Engine::Color{1, 1, 1, complete ? 0.0f : 1.0f});
            }
            if (_openedChest) {
                _openedChest->SetColor(Engine::Color{1, 1, 1, complete ? 1.0f : 0.0f});
            }
            if (glow != nullptr) {
                glow->SetColor(Engine::Color{1, 1, 1, complete ? 1.0f : 0.0f});
            }
            // Taps for the prize tooltip are accepted just while the month is incomplete.
            if (_tooltipButton) {
                _tooltipButton->SetEnabled(!complete);
            }
        }
    }
    // Stands outside the fill, so the glow goes on turning by 10 degrees a second as long as the
    // opened chest is visible. fmod keeps the angle within one turn.
    if (_openedChest && _openedChest->GetColor().a > 0 && glow_) {
        Engine::Transform* turning = glow_->GetGameObject()->GetTransform();
        turning->SetLocalRotationZ(std::fmod(turning->LocalRotationZ() - deltaSeconds * 10.0f, 360.0f));
    }
}

// Forward goes from 0 to 1 to 2 and stays there; back goes from 2 to 1 to 0. While a swap is still
// running dot_ is not moved again, so quick taps count once. The dot is invisible until the clip's
// closing step places it.
void DailyWordCalendarPopupView::MoveDot(bool forward) {
    if (!dotsSwapping_) {
        if (forward) {
            dot_ = dot_ == 0 ? 1 : 2;
        } else {
            dot_ = dot_ == 2 ? 1 : 0;
        }
    }
    if (_scrollDot) {
        _scrollDot->SetColor(Engine::Color{1, 1, 1, 0});
    }
    dotsSwapping_ = true;
}

// The subscriber must change the page during Raise: the steps queued by PlayMain run later, from
// Update, and redraw the page that is current by then.
void DailyWordCalendarPopupView::NextMonthClick() {
    PlayMain(NextMonthState);
    MoveDot(true);
    nextPage_.Raise();
}

void DailyWordCalendarPopupView::PreviusMonthClick() {
    PlayMain(PrevMonthState);
    MoveDot(false);
    previusPage_.Raise();
}

// Serves both taps and the text command. Negative indices are raised to 0 so that the cast cannot
// wrap, and an unlinked row or cell raises no event.
void DailyWordCalendarPopupView::DayButtonClick(std::int32_t row, std::int32_t day) {
    DailyWordCalendarRowContainer* container = Row(static_cast<std::size_t>(std::max(row, 0)));
    DailyWordCalendarDayContainer* cell =
        container ? container->Day(static_cast<std::size_t>(std::max(day, 0))) : nullptr;
    if (cell != nullptr) {
        dayClick_.Raise(cell);
    }
}

void DailyWordCalendarPopupView::AssignTutorialState(bool isTutorial, std::int32_t row, std::int32_t day) {
    if (DailyWordCalendarSharedAnimator* shared = _sharedAnimator.Get()) {
        // PrepareRows left this object inactive, so it is switched on before the state is passed,
        // also when isTutorial is false.
        shared->GetGameObject()->SetActive(true);
        shared->UpdateTutorialState(isTutorial, row, day);
    }
}

// Id 0 closes a clip, 1 and 2 redraw the header, 4 to 9 stand for rows 0 to 5, and 10 clears the
// selection; other ids do nothing. Just id 0 resets mainState_, so after OutState that name stays
// until the next clip.
void DailyWordCalendarPopupView::UpdateAnimEvents(std::int32_t eventId) {
    if (eventId == 0) {
        mainState_ = NoneState;
        if (_scrollDot) {
            const std::size_t index = dot_ == 0 ? 0 : dot_ == 2 ? 2 : 1;
            _scrollDot->GetGameObject()->GetTransform()->SetLocalPosition(dotPositions_[index]);
            _scrollDot->SetColor(Engine::Color{1, 1, 1, 1});
        }
        // From here on a month arrow can move dot_ again.
        dotsSwapping_ = false;
        // The outline is placed on the selected cell anew, or hidden when no cell is selected.
        if (_selectedDayOutline) {
            if (DailyWordCalendarDayContainer* day = selected_.Get()) {
                _selectedDayOutline->GetGameObject()->GetTransform()->SetPosition(
                    day->GetGameObject()->GetTransform()->Position());
                _selectedDayOutline->SetAlpha(1.0f);
            } else {
                _selectedDayOutline->SetAlpha(0.0f);
            }
        }
    } else if (eventId == 1 || eventId == 2) {
        scrollUpdateMonth_.Raise();
    } else if (eventId >= 4 && eventId <= 9) {
        scrollUpdateRow_.Raise(eventId - 4);
    } else if (eventId == 10) {
        if (_selectedDayOutline) {
            _selectedDayOutline->SetAlpha(0.0f);
        }
        selected_.Reset(nullptr);
    }
}

// --- the grid on the text front end

namespace {

constexpr std::array<const char*, 12> ShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Solved stars come first, then green ones, then a dash for each star lacking up to MaxStars: 2
// stars with the first green give one * and one o. StarsCount must lie between 0 and MaxStars,
// since a negative count would turn into a huge size_t and std::string would throw.
std::string DayMarks(const DailyWordCalendarDayContainer& day) {
    if (day.LockedState()) {
        return "--";
    }
    const std::int32_t stars = day.StarsCount();
    // A green flag counts just when its star exists, which keeps stars - green from going below 0.
    const std::int32_t green =
        (day.IsFirstStarGreen() && stars > 0 ? 1 : 0) + (day.IsSecondStarGreen() && stars > 1 ? 1 : 0);
    return std::string(static_cast<std::size_t>(stars - green), '*') +
           std::string(static_cast<std::size_t>(green), 'o') +
           std::string(static_cast<std::size_t>(DailyWordCalendarDayContainer::MaxStars - stars), '-');
}

} // namespace

// Gives a line to each active row. A day outside the shown month is bracketed, so the 31st of the
// month before reads [31], and the tutorial's cell 5 reads > 5; the star marks follow directly.
std::vector<std::string> DailyWordCalendarGridText::PresentText() const {
    std::vector<std::string> lines;
    const DailyWordCalendarPopupView* shown = view.Get();
    if (shown == nullptr) {
        return lines;
    }
    lines.emplace_back("Mo Tu We Th Fr Sa Su");
    const DailyWordCalendarSharedAnimator* shared = shown->_sharedAnimator.Get();
    // shared is dereferenced further down just when this is true, which covers the null case.
    const bool pointing = shared != nullptr && shared->IsPointing();
    for (std::size_t r = 0; r < shown->RowsLinked(); ++r) {
        const DailyWordCalendarRowContainer* row = shown->Row(r);
        if (row == nullptr || !row->GetGameObject()->ActiveSelf()) {
            continue;
        }
        std::string line;
        for (std::size_t d = 0; d < row->DayCount(); ++d) {
            const DailyWordCalendarDayContainer* day = row->Day(d);
            if (day == nullptr) {
                continue;
            }
            const auto date = day->Date();
            std::string number = std::to_string(static_cast<int>(date[0]));
            if (!day->IsInShownMonth()) {
                number = "[" + number + "]";
            }
            if (pointing && shared->TutorialCell() == std::pair<std::int32_t, std::int32_t>(
                                                          static_cast<std::int32_t>(r), static_cast<std::int32_t>(d))) {
                number = "> " + number;
            }
            line += (line.empty() ? "" : " ") + number + DayMarks(*day);
        }
        // UpdateDaysData assigns Claimed for a collected week and the progress otherwise: 3 prints
        // 3/7, 7 prints [open], and a value above 7 prints a tick.
        const std::int32_t fullness = row->Fullness();
        line += fullness > 7 ? "  \xE2\x9C\x93" : fullness == 7 ? "  [open]" : "  " + std::to_string(fullness) + "/7";
        lines.push_back(std::move(line));
    }
    lines.emplace_back("* solved \xC2\xB7 o playable \xC2\xB7 - locked");
    return lines;
}

// Understands "day 5" for a cell of the shown month and "day 31 May" for a bordering cell of
// another month. The two forms exclude each other, so naming the shown month finds nothing. The
// short month name must match exactly, capitals included, and hidden rows are skipped.
DailyWordCalendarDayContainer* DailyWordCalendarGridText::FindDay(const std::string& line) const {
    const DailyWordCalendarPopupView* shown = view.Get();
    if (shown == nullptr || line.rfind("day ", 0) != 0) {
        return nullptr;
    }
    const std::string rest = line.substr(4);
    int number = 0;
    // from_chars stops at the first character that is not part of the number, so end marks where
    // the month begins. It accepts no leading space and also reports a number too large for int.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc()) {
        return nullptr;
    }
    std::string month(end, rest.data() + rest.size());
    if (!month.empty() && month.front() == ' ') {
        month.erase(0, 1);
    }
    std::int32_t wanted = 0;
    if (!month.empty()) {
        const auto found = std::find(ShortMonths.begin(), ShortMonths.end(), month);
        if (found == ShortMonths.end()) {
            return nullptr;
        }
        // May stands at index 4 and becomes 5, matching the cells' months, which count from 1.
        wanted = static_cast<std::int32_t>(found - ShortMonths.begin()) + 1;
    }
    for (std::size_t r = 0; r < shown->RowsLinked(); ++r) {
        const DailyWordCalendarRowContainer* row = shown->Row(r);
        if (row == nullptr || !row->GetGameObject()->ActiveSelf()) {
            continue;
        }
        for (std::size_t d = 0; d < row->DayCount(); ++d) {
            DailyWordCalendarDayContainer* day = row->Day(d);
            if (day == nullptr || static_cast<int>(day->Date()[0]) != number) {
                continue;
            }
            if (month.empty() ? day->IsInShownMonth()
                              : !day->IsInShownMonth() && static_cast<std::int32_t>(day->Date()[1]) == wanted) {
                return day;
            }
        }
    }
    return nullptr;
}

// Uses the same lookup as RunTextCommand, so the two agree on a line as long as the grid has not
// changed in between.
bool DailyWordCalendarGridText::TakesTextCommand(const std::string& line) const {
    return FindDay(line) != nullptr;
}

bool DailyWordCalendarGridText::RunTextCommand(const std::string& line) {
    DailyWordCalendarDayContainer* day = FindDay(line);
    DailyWordCalendarPopupView* shown = view.Get();
    if (day == nullptr || shown == nullptr) {
        return false;
    }
    // Takes the same way as a tap, so a locked day reacts as it would to one.
    shown->DayButtonClick(day->RowDay().first, day->RowDay().second);
    return true;
}

} // namespace Corvella::Tillora::Presentation
