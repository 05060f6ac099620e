/*
 * Fills a two-row popup from the puzzles in its input data and routes its play buttons to the
 * calendar popup or to a retry purchase. Showing it runs one redraw, which picks a view for each
 * row and switches the countdown flag for the second; the once-a-second tick does work just while
 * that flag is set, and calls the redraw again when the puzzle starts. Clicks read the puzzle
 * afresh from the input data, so no row state is cached. The calendar popup is reached through a
 * checked pointer, and its absence counts as no purchase and no tutorial.
 */
#include "dailypuzzle/screens/DailyWordTooltipPopup.h"

#include "dailypuzzle/model/DailyWordAttemptData.h"
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"
#include "dailypuzzle/screens/DailyWordPurchasePopup.h"

#include "ui/popups/PopupEventData.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora::Presentation {

namespace {

std::string Tag() {
    return std::string("[") + DailyWordCalendarFeature::FeatureTag + "] ";
}

// Tints the star of a started puzzle that can still be played; a guessed word's star is set back
// to white.
const Engine::Color Green{0, 1, 0, 1};

} // namespace

// Copies the links but leaves out timerState_ and tutorialButton_, so a copy starts with no
// countdown and no pointer. The copied links still refer to the source popup's objects until
// OnCloned remaps them.
DailyWordTooltipPopup::DailyWordTooltipPopup(const DailyWordTooltipPopup& other)
    : GenericPopup(other), _exitButton(other._exitButton), _playButtonOne(other._playButtonOne),
      _playButtonTwo(other._playButtonTwo), _timerButton(other._timerButton), _timerLabel(other._timerLabel),
      _starOne(other._starOne), _starTwo(other._starTwo), _wordOneLetters(other._wordOneLetters),
      _wordTwoLetters(other._wordTwoLetters), _wordOneLetter(other._wordOneLetter),
      _wordTwoLetter(other._wordTwoLetter), _tutorialGroup(other._tutorialGroup), _firstWord(other._firstWord),
      _secondWord(other._secondWord) {}

void DailyWordTooltipPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Swaps each copied link for its counterpart in the clone. A link added to the class has to be
    // added both to the copy constructor and here, or the clone would go on driving the source
    // popup's object.
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_exitButton);
    remap(_playButtonOne);
    remap(_playButtonTwo);
    remap(_timerButton);
    remap(_timerLabel);
    remap(_starOne);
    remap(_starTwo);
    remap(_wordOneLetters);
    remap(_wordTwoLetters);
    for (auto& letter : _wordOneLetter) {
        remap(letter);
    }
    for (auto& letter : _wordTwoLetter) {
        remap(letter);
    }
    remap(_tutorialGroup);
    remap(_firstWord);
    remap(_secondWord);
}

void DailyWordTooltipPopup::Awake() {
    GenericPopup::Awake();
    isDissmissable = true;
    Engine::ObjectPtr<DailyWordTooltipPopup> self(this);
    // The listener keeps an ObjectPtr and tests it at click time instead of capturing this, so a
    // click that comes after the popup is gone does nothing. Unlinked buttons are skipped.
    const auto on = [self](Engine::UI::Button* button, void (DailyWordTooltipPopup::*step)()) {
        if (button != nullptr) {
            button->OnClick().AddListener([self, step] {
                if (DailyWordTooltipPopup* popup = self.Get()) {
                    (popup->*step)();
                }
            });
        }
    };
    on(_playButtonOne.Get(), &DailyWordTooltipPopup::WordOnePlayButtonClick);
    on(_playButtonTwo.Get(), &DailyWordTooltipPopup::WordTwoPlayButtonClick);
    on(_exitButton.Get(), &DailyWordTooltipPopup::OnHideButton);
    for (const auto& [group, letters] :
         {std::pair{_wordOneLetters.Get(), &_wordOneLetter}, std::pair{_wordTwoLetters.Get(), &_wordTwoLetter}}) {
        // The check keeps a letter group that already carries the component from getting a second
        // one, which would present the word twice.
        if (group != nullptr && group->GetComponent<DailyWordTooltipWordText>() == nullptr) {
            auto* text = group->AddComponent<DailyWordTooltipWordText>();
            text->letters.assign(letters->begin(), letters->end());
        }
    }
}

void DailyWordTooltipPopup::OnDestroy() {
    for (Engine::UI::Button* button :
         {_playButtonOne.Get(), _playButtonTwo.Get(), _timerButton.Get(), _exitButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
    GenericPopup::OnDestroy();
}

// Gives null without input data or when the index is past the end, so callers test the result
// instead of the list size.
std::shared_ptr<DailyWordItem> DailyWordTooltipPopup::Puzzle(std::size_t index) const {
    const auto& data = Data();
    return data && index < data->DailyWordsOfADay.size() ? data->DailyWordsOfADay[index] : nullptr;
}

// Without a calendar popup or its calendar service this answers false, so the pointer stays away
// when the tutorial's progress can't be read.
bool DailyWordTooltipPopup::IsTutorial() const {
    const DailyWordCalendarPopup* calendar = Data() ? Data()->WcPopup.Get() : nullptr;
    return calendar != nullptr && calendar->Services().Calendar && !calendar->Services().Calendar->IsTutorialComplete();
}

// A bought try wins over both other conditions: a lost or no longer active puzzle with one is
// playable. Without it the puzzle must be active and not lost.
bool DailyWordTooltipPopup::IsPlayable(const DailyWordItem& puzzle) const {
    const DailyWordCalendarPopup* calendar = Data() ? Data()->WcPopup.Get() : nullptr;
    const bool bought = calendar != nullptr && calendar->Services().Calendar &&
                        calendar->Services().Calendar->HasPurchasedDailyWordTry(puzzle.Id());
    return bought || (puzzle.IsActive() && !puzzle.IsLost());
}

void DailyWordTooltipPopup::OnShowing(std::shared_ptr<DailyWordCalendarTooltipPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    // Counted before the call below, because inData is moved from there and would read as empty
    // afterwards.
    const std::size_t count = inData ? inData->DailyWordsOfADay.size() : 0;
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    if (count == 2) {
        // Has to follow the base call, since the redraw takes its puzzles from Data(). With any
        // count other than two the rows are left as they were and a warning is logged.
        UpdateDailyWordButtonsState();
    } else {
        Engine::Debug::LogWarning(
            Tag() + "DailyWordTooltipPopup wrong number of dailywords (" + std::to_string(count) + ")!", this);
    }
}

void DailyWordTooltipPopup::ShowWord(const DailyWordItem& puzzle, std::size_t which) {
    Engine::GameObject* group = which == 0 ? _wordOneLetters.Get() : _wordTwoLetters.Get();
    auto& letters = which == 0 ? _wordOneLetter : _wordTwoLetter;
    Engine::UI::Image* star = which == 0 ? _starOne.Get() : _starTwo.Get();
    Engine::UI::Button* play = which == 0 ? _playButtonOne.Get() : _playButtonTwo.Get();
    if (group != nullptr) {
        group->SetActive(true);
    }
    // Letters 0 to 4: a shorter word leaves the rest empty.
    const std::u16string& word = puzzle.Word();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (Engine::UI::TextLabel* label = letters[i].Get()) {
            // Each label gets one UTF-16 unit of the word: "CAT" gives C, A, T and two empty
            // labels, while letters past the fifth are not shown. Writing the empty ones too
            // clears text left from an earlier puzzle.
            label->SetText(i < word.size() ? DailyWordToUtf8(std::u16string_view(&word[i], 1)) : std::string());
        }
    }
    if (star != nullptr) {
        // An earlier redraw may have disabled this star or tinted it green, so both are set again.
        star->SetEnabled(true);
        star->SetColor(Engine::Color{1, 1, 1, 1});
    }
    if (play != nullptr) {
        play->GetGameObject()->SetActive(false);
    }
}

void DailyWordTooltipPopup::UpdateDailyWordButtonsState() {
    // The tutorial pointer goes to one row at most. The first row uses it up if its puzzle is
    // started and not guessed; otherwise the second row may take it.
    bool pointing = IsTutorial();
    for (Engine::UI::Image* star : {_starOne.Get(), _starTwo.Get()}) {
        if (star != nullptr) {
            star->SetColor(Engine::Color{1, 1, 1, 1});
        }
    }
    const auto one = Puzzle(0);
    if (_firstWord) {
        _firstWord->SetActive(one != nullptr);
    }
    // Guessed is tested before started, so a solved puzzle shows its letters and not a play
    // button. A first puzzle that is neither gets no change beyond its row being shown.
    if (one && one->IsGuessed()) {
        ShowWord(*one, 0);
    } else if (one && one->IsStarted()) {
        if (_wordOneLetters) {
            _wordOneLetters->SetActive(false);
        }
        if (_playButtonOne) {
            _playButtonOne->GetGameObject()->SetActive(true);
        }
        if (_starOne) {
            const bool playable = IsPlayable(*one);
            // The play button stays visible even when the puzzle is not playable; just the star
            // goes. Clicking it then leads to the purchase popup through DailyWordPlayClicked.
            _starOne->SetEnabled(playable);
            if (playable) {
                _starOne->SetColor(Green);
            }
        }
        if (pointing) {
            AssignTutorialState(true, 1);
            pointing = false;
        }
    }
    const auto two = Puzzle(1);
    if (_secondWord) {
        _secondWord->SetActive(two != nullptr);
    }
    if (!two) {
        return;
    }
    if (two->IsGuessed()) {
        ShowWord(*two, 1);
        if (_timerButton) {
            _timerButton->GetGameObject()->SetActive(false);
        }
        timerState_ = false;
    } else if (!two->IsStarted()) {
        if (_wordTwoLetters) {
            _wordTwoLetters->SetActive(false);
        }
        if (_starTwo) {
            _starTwo->SetEnabled(false);
        }
        if (_playButtonTwo) {
            _playButtonTwo->GetGameObject()->SetActive(false);
        }
        if (_timerButton) {
            _timerButton->GetGameObject()->SetActive(true);
        }
        timerState_ = true;
        // Writes the countdown at once instead of leaving the label stale until the next tick.
        // Should the puzzle start between the two checks, this call comes back into the redraw,
        // which then takes the started branch below and goes no deeper.
        UpdateEverySecond();
    } else {
        if (_wordTwoLetters) {
            _wordTwoLetters->SetActive(false);
        }
        if (_starTwo) {
            const bool playable = IsPlayable(*two);
            _starTwo->SetEnabled(playable);
            if (playable) {
                _starTwo->SetColor(Green);
            }
        }
        if (_playButtonTwo) {
            _playButtonTwo->GetGameObject()->SetActive(true);
        }
        if (_timerButton) {
            _timerButton->GetGameObject()->SetActive(false);
        }
        // Stops the tick from doing further work now that there is nothing to count down.
        timerState_ = false;
        if (pointing) {
            AssignTutorialState(true, 2);
        }
    }
}

void DailyWordTooltipPopup::UpdateEverySecond() {
    if (!timerState_) {
        return;
    }
    const auto two = Puzzle(1);
    if (!two) {
        return;
    }
    // The moment the countdown runs out: the redraw swaps the timer for the play button and clears
    // timerState_, so this happens once per start.
    if (two->IsStarted()) {
        UpdateDailyWordButtonsState();
        return;
    }
    if (_timerLabel) {
        const DailyWordCalendarPopup* calendar = Data() ? Data()->WcPopup.Get() : nullptr;
        // Falls back to default services when the calendar popup is gone, so the label can still
        // be written.
        const DailyWordCalendarScreenServices services =
            calendar ? calendar->Services() : DailyWordCalendarScreenServices{};
        const std::chrono::seconds left = two->TimeBeforeStart();
        // Without a TimerText formatter the bare number of seconds is shown: with the text "Play
        // in:" and 125 seconds left the label reads "Play in: 125".
        _timerLabel->SetText(services.Text(PlayInKey, PlayInText) + " " +
                             (services.TimerText ? services.TimerText(left) : std::to_string(left.count())));
    }
}

// buttonId matters just when showing; hiding resets tutorialButton_ to 0 whatever is passed.
void DailyWordTooltipPopup::AssignTutorialState(bool isTutorial, std::int32_t buttonId) {
    Engine::UI::CanvasGroup* group = _tutorialGroup.Get();
    if (group == nullptr) {
        return;
    }
    if (isTutorial) {
        tutorialButton_ = buttonId;
        group->GetGameObject()->SetActive(true);
        if (auto* rect = group->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
            // Moves the pointer vertically and keeps its x: y is -409 for button 2 and -239 for
            // any other id.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, buttonId == 2 ? -409.0f : -239.0f});
        }
        group->SetAlpha(1.0f);
    } else {
        tutorialButton_ = 0;
        group->SetAlpha(0.0f);
        group->GetGameObject()->SetActive(false);
    }
}

void DailyWordTooltipPopup::WordOnePlayButtonClick() {
    const auto puzzle = Puzzle(0);
    if (!puzzle) {
        Engine::Debug::LogWarning(Tag() + "WordOnePlayButtonClick() with no dailyword provided!", this);
        return;
    }
    DailyWordPlayClicked(puzzle);
}

void DailyWordTooltipPopup::WordTwoPlayButtonClick() {
    const auto puzzle = Puzzle(1);
    if (!puzzle) {
        Engine::Debug::LogWarning(Tag() + "WordOnePlayButtonClick() with no dailyword provided!", this);
        return;
    }
    DailyWordPlayClicked(puzzle);
}

// The puzzle must not be null; both click handlers check that before calling.
void DailyWordTooltipPopup::DailyWordPlayClicked(const std::shared_ptr<DailyWordItem>& puzzle) {
    if (!puzzle->IsStarted()) {
        Engine::Debug::LogWarning(Tag() + "WordOnePlayButtonClick() ignore click on future dailyword!", this);
        return;
    }
    // Copied into a local before Hide, so the steps after hiding don't depend on the popup's input
    // data.
    Engine::ObjectPtr<DailyWordCalendarPopup> calendar = Data() ? Data()->WcPopup : nullptr;
    const bool bought = calendar && calendar->Services().Calendar &&
                        calendar->Services().Calendar->HasPurchasedDailyWordTry(puzzle->Id());
    // An ended puzzle needs a bought try. One still running is playable unless lost, and a bought
    // try lifts that too: running and lost without a try gives false, running and lost with one
    // gives true.
    const bool play = puzzle->IsEnded() ? bought : (!puzzle->IsLost() || bought);
    if (!play) {
        OpenPurchase(puzzle);
        return;
    }
    Hide(true);
    // Looked up again after Hide, so a calendar that has gone in the meantime is skipped.
    if (DailyWordCalendarPopup* shown = calendar.Get()) {
        shown->PlaySelectedDailyWord(puzzle);
    }
}

void DailyWordTooltipPopup::OpenPurchase(const std::shared_ptr<DailyWordItem>& puzzle) {
    Engine::ObjectPtr<DailyWordCalendarPopup> calendar = Data() ? Data()->WcPopup : nullptr;
    // With no popup manager no purchase popup opens, yet the tooltip still closes below.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "dailyword_calendar_purchase";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "dailyword_calendar_tooltip";
        manager->Show(
            Popups::PopupID::dailyword_calendar_purchase,
            std::make_shared<DailyWordPurchasePopupInData>(puzzle, Data() ? Data()->Funnel : nullptr, calendar),
            nullptr, nullptr, nullptr, nullptr, true, eventData);
    }
    // During the tutorial the pointer is left as it is; otherwise it is cleared before the tooltip
    // hides.
    if (!IsTutorial()) {
        AssignTutorialState(false, 1);
        AssignTutorialState(false, 2);
    }
    Hide(true);
}

void DailyWordTooltipPopup::OnHiding() {
    GenericPopup::OnHiding();
}

// Reads the labels when asked, so the result follows what ShowWord last wrote. Unlinked labels are
// skipped, and the whole word comes back as a single entry.
std::vector<std::string> DailyWordTooltipWordText::PresentText() const {
    std::string word;
    for (const auto& letter : letters) {
        if (letter) {
            word += letter->Text();
        }
    }
    return {word + " \xE2\x9C\x93"};
}

} // namespace Corvella::Tillora::Presentation
