#pragma once

// A calendar day's tooltip ("dailyword_calendar_tooltip", 102): the day's two puzzles, a guessed one as its
// word ("APPLE" and its star), a started one as a play button (a green star when it can be played), one not
// started yet as a countdown ("Play in: 03:12:44", redrawn once a second until it starts). Playing an active
// puzzle not lost, or one with a bought retry, hands it to the calendar; a past one without a retry, or a lost
// one, opens the retry purchase popup. Main thread only.

#include "dailypuzzle/model/DailyWordItem.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopup;

class DailyWordCalendarTooltipPopupInData : public Popups::IPopupData {
public:
    DailyWordCalendarTooltipPopupInData() = default;
    DailyWordCalendarTooltipPopupInData(std::vector<std::shared_ptr<DailyWordItem>> puzzles,
                                        Engine::ObjectPtr<DailyWordCalendarPopup> calendarPopup,
                                        Popups::FunnelPtr funnel)
        : DailyWordsOfADay(std::move(puzzles)), WcPopup(std::move(calendarPopup)), Funnel(std::move(funnel)) {}

    std::vector<std::shared_ptr<DailyWordItem>> DailyWordsOfADay;
    Engine::ObjectPtr<DailyWordCalendarPopup> WcPopup;
    Popups::FunnelPtr Funnel;
};

class DailyWordTooltipPopup final
    : public Popups::GenericPopup<DailyWordCalendarTooltipPopupInData, Popups::DummyPopupData> {
public:
    static constexpr std::size_t Letters = 5;
    static constexpr const char* PlayInKey = "dailyword.calendar.play_in";
    static constexpr const char* PlayInText = "Play in:";

    DailyWordTooltipPopup() = default;
    DailyWordTooltipPopup(const DailyWordTooltipPopup& other);

    // --- editor links
    Engine::ObjectPtr<Engine::UI::Button> _exitButton;
    Engine::ObjectPtr<Engine::UI::Button> _playButtonOne;
    Engine::ObjectPtr<Engine::UI::Button> _playButtonTwo;
    Engine::ObjectPtr<Engine::UI::Button> _timerButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerLabel;
    Engine::ObjectPtr<Engine::UI::Image> _starOne;
    Engine::ObjectPtr<Engine::UI::Image> _starTwo;
    Engine::ObjectPtr<Engine::GameObject> _wordOneLetters;
    Engine::ObjectPtr<Engine::GameObject> _wordTwoLetters;
    std::array<Engine::ObjectPtr<Engine::UI::TextLabel>, Letters> _wordOneLetter;
    std::array<Engine::ObjectPtr<Engine::UI::TextLabel>, Letters> _wordTwoLetter;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _tutorialGroup;
    Engine::ObjectPtr<Engine::GameObject> _firstWord;
    Engine::ObjectPtr<Engine::GameObject> _secondWord;

    bool TimerState() const noexcept { return timerState_; }
    // Which play button the tutorial's pointer shows at: 0 none, 1 or 2.
    std::int32_t TutorialButton() const noexcept { return tutorialButton_; }

    void UpdateDailyWordButtonsState();
    void WordOnePlayButtonClick();
    void WordTwoPlayButtonClick();
    void DailyWordPlayClicked(const std::shared_ptr<DailyWordItem>& puzzle);
    void UpdateEverySecond() override;
    void OnHiding() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<DailyWordCalendarTooltipPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    bool IsPlayable(const DailyWordItem& puzzle) const;
    bool IsTutorial() const;
    void ShowWord(const DailyWordItem& puzzle, std::size_t which);
    void AssignTutorialState(bool isTutorial, std::int32_t buttonId);
    std::shared_ptr<DailyWordItem> Puzzle(std::size_t index) const;
    void OpenPurchase(const std::shared_ptr<DailyWordItem>& puzzle);

    bool timerState_ = false;
    std::int32_t tutorialButton_ = 0;
};

// A word's letters on the text front end: "APPLE" and a tick.
class DailyWordTooltipWordText final : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> letters;
    std::vector<std::string> PresentText() const override;
};

} // namespace Corvella::Tillora::Presentation
