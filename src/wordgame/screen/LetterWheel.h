#pragma once

// The input of the word level: the level's letters on a circle. The player presses on the wheel and drags
// across letters to spell a word; a line joins the selected letters (and, with lineFollowsFinger, runs on to
// the finger), SelectedLettersChanged reports the selection after each change, and releasing raises
// WordSelected once with the spelled word. The wheel also shuffles its letters, has a click mode for the
// magic wand (letters become buttons and raise LetterClicked), a one-time saga tutorial overlay, turns, and
// plays the letters' appear and leave effects.
//
// Selection (one walk over the letters in wheel order per pointer position, in the letter container's
// local units, against each letter's anchored position):
//   - a letter within reach (`_scaleInfo.selectThreshold`) that is not selected is added;
//   - coming within `selectThreshold` (the configured "letterwheel_select_threshold") of the letter before
//     the last one removes the last one (with "letterwheel_unselect_threshold_enabled", only within the
//     row's `unselectThreshold`); only that one step back is possible at a time;
//   - the last letter and older selected letters change nothing.
// Every change plays the sound of the new selection size (first_letter ... seventh_letter; none for 0).
//
// Input states: Idle and Selecting take presses, drags and releases while interactable (and while no
// letters move); TrackClick ignores them. A release returns to Idle, raises WordSelected for a non-empty
// word and clears the selection, which shows the shuffle button again.
//
// Scene references are set before the object becomes active: it reads the configuration when it wakes.
// The wheel's canvas renders in screen space (the only kind the UI stand-in has), so screen points convert
// to the container's local space without a camera. Main thread only.

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/BaseEffect.h"
#include "wordgame/screen/ISoundPlayer.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/ObjectPool.h"
#include "wordgame/screen/ScaleInfo.h"
#include "wordgame/screen/UILine.h"
#include "wordgame/screen/UISortingChangeble.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class LetterWheel : public Engine::UI::UIBehaviour,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IPointerUpHandler,
                    public Engine::UI::ILetterSwipeSurface {
public:
    enum class State : std::int32_t { Idle = 0, Selecting = 1, TrackClick = 2 };

    static constexpr float MoveLettersTime = 0.35f;
    static constexpr float SagaBackgroundAlpha = 0.8f;
    static constexpr float SagaFadeTime = 0.4f;
    static constexpr float SagaPopTime = 0.33f;
    static constexpr float SagaPopStagger = 0.16f;

    LetterWheel() = default;
    LetterWheel(const LetterWheel&) = delete;
    LetterWheel& operator=(const LetterWheel&) = delete;

    // Scene references and settings.
    Engine::ObjectPtr<Lexiweave::UILine> uiLine;
    Engine::ObjectPtr<LetterUI> letterUIPrefab;
    float letterAppearDelay = 0.1f;
    float startLetterAppearDelay = 2;
    bool lineFollowsFinger = false;
    Engine::ObjectPtr<Engine::GameObject> wheelContainer;
    Engine::ObjectPtr<Engine::GameObject> letterWheel;
    Engine::ObjectPtr<Engine::UI::Image> wheelImage;
    Engine::ObjectPtr<Engine::UI::Button> shuffleButton;
    Engine::ObjectPtr<UISortingChangeble> wheelSorting;
    Engine::ObjectPtr<UISortingChangeble> shuffleSorting;
    Engine::ObjectPtr<Effects::BaseEffect> wheelInteractebleEffect;
    std::vector<ScaleInfo> scaleInfos;
    float letterOffsetX = 0;
    float letterOffsetY = 0;
    bool initRotation = false;
    std::int32_t minimalRotation = -9;
    float maximalRotation = 9;
    Engine::Color packColor = Engine::Color::White();
    Engine::ObjectPtr<Engine::UI::RectTransform> selectedLettersRectTransform;
    Engine::ObjectPtr<Engine::GameObject> sagaTutorialRoot;
    Engine::ObjectPtr<Engine::UI::Image> sagaTutorialBG;
    Engine::ObjectPtr<Engine::UI::Button> sagaTutorialButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> sagaTutorialTooltip;

    // Services: the remote configuration (read when the wheel wakes; none gives the defaults) and the sounds
    // (none: silent).
    void SetConfiguration(std::shared_ptr<const IReadOnlyKeyValueStorage> configuration) {
        configuration_ = std::move(configuration);
    }
    void SetSoundPlayer(std::shared_ptr<ISoundPlayer> sounds) { sounds_ = std::move(sounds); }

    // One-time preparation: the letter pool in a "pool_container" under the container (an error is logged
    // and the wheel goes on without a pool), the empty lists.
    void Initialize();
    // Lays out a new set of letters; `randomRotation` puts them on shuffled places (it does not tilt them).
    // An empty list does nothing; so does a wheel whose layout table is empty (logged as an error).
    void Setup(const std::vector<std::string>& letters, bool animated, bool randomRotation);

    void SetInteractable(bool interactable);
    // Interactable again, keeping the selection.
    void InretactTrue();
    void InretactFalse() { SetInteractable(false); }
    void SetState(State state);
    // The shuffle button's action: Scramble(true), then the shuffle sound (also when the shuffle is refused).
    void Scramble();
    // Only while Idle and no letters move: the letters go to newly shuffled places.
    void Scramble(bool animate);
    std::string GetSelectedWord() const;
    void ClearSelectedLetters();
    void AddSelectedLetter(LetterUI& letter);
    void RemoveSelectedLetter(LetterUI& letter);
    void SetShuffleSelected(bool show);
    void ShowSagaTutorial();
    // The letters' leave effects.
    void SetLevelCompleted();
    // Turns the container by `angle` degrees (and every letter back by it, so that they stay upright) over
    // `time` after `delay`; `onComplete` runs once when the container's turn ends. Returns that tween.
    Engine::Tween RotateLetterWheel(float angle, float time, float delay, std::function<void()> onComplete);
    // Debug tuner: copies the record's values into the table row for its letter count (index count - 3).
    void UpdateLetterwheelScaleInfosDEBUG(const ScaleInfo& info);
    void RotateLetterWheelTEST();
    void SetBackgroundImage(const std::string& sprite) { (void)sprite; }

    // Pointer input.
    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;

    // The letters in wheel order at the centres of their rectangles, for the text front end's swipes.
    std::vector<Letter> SwipeLetters() const override;
    // A swipe spells only on an interactable wheel whose letters have stopped moving, and while the screen that
    // plays its words can take one (see SetSwipeGate).
    bool TakesSwipes() const override {
        return wheelInteractable_ && state_ != State::TrackClick && !isAnimatingLetters_ &&
               (!swipeGate_ || swipeGate_());
    }
    // What the screen playing the words answers whether a word can be played now (a level screen: while its
    // level is in progress on a board set up for input); none: always.
    void SetSwipeGate(std::function<bool()> gate) { swipeGate_ = std::move(gate); }

    // Home places for `count` letters on the current wheel rectangle (empty without a layout record).
    std::vector<Engine::Vector2> HomePlaces(std::size_t count) const;

    // Read-only state.
    // The letters in wheel order, index 0 first, and the selection in the order chosen (a letter destroyed
    // from outside reads null).
    const std::vector<Engine::ObjectPtr<LetterUI>>& LetterUIs() const noexcept { return letterUIs_; }
    const std::vector<Engine::ObjectPtr<LetterUI>>& SelectedLetterUIs() const noexcept { return selectedLetterUIs_; }
    State CurrentState() const noexcept { return state_; }
    bool IsInteractable() const noexcept { return wheelInteractable_; }
    bool IsAnimatingLetters() const noexcept { return isAnimatingLetters_; }
    bool WasInitialized() const noexcept { return wasInitialized_; }
    float SelectThreshold() const noexcept { return selectThreshold_; }
    bool UnselectThresholdEnabled() const noexcept { return unselectThresholdEnabled_; }
    const std::optional<ScaleInfo>& CurrentScaleInfo() const noexcept { return scaleInfo_; }
    const Lexiweave::ObjectPool* LetterUIPool() const noexcept { return letterUIPool_.get(); }
    UISortingChangeble* WheelSortingChangeble() const { return wheelSorting.Get(); }
    UISortingChangeble* ShuffleSortingChangeble() const { return shuffleSorting.Get(); }

    Event<>& SagaTutorialClosed() noexcept { return sagaTutorialClosed_; }
    Event<const std::string&>& WordSelected() noexcept { return wordSelected_; }
    Event<const std::string&>& SelectedLettersChanged() noexcept { return selectedLettersChanged_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandlePosition(Engine::Vector2 screenPosition);
    void SelectAt(Engine::Vector2 local);
    bool ToContainerLocal(Engine::Vector2 screen, Engine::Vector2& local) const;
    void RedrawLine(const Engine::Vector2* finger);
    void PlaySelectionSound();
    void PlaySound(Audio::AudioIndex id);
    std::vector<Engine::Vector2> ShuffledPlaces() const;
    void MoveLetters(const std::vector<Engine::Vector2>& places, bool animated);
    void CloseSagaTutorial();
    void SetLettersSortingOverride(bool on);

    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration_;
    std::shared_ptr<ISoundPlayer> sounds_;
    bool wheelInteractable_ = true;
    std::function<bool()> swipeGate_;
    std::optional<ScaleInfo> scaleInfo_;
    float selectThreshold_ = 120;
    bool unselectThresholdEnabled_ = false;
    std::unique_ptr<Lexiweave::ObjectPool> letterUIPool_;
    std::vector<Engine::ObjectPtr<LetterUI>> letterUIs_;
    std::vector<Engine::ObjectPtr<LetterUI>> selectedLetterUIs_;
    State state_ = State::Idle;
    bool isAnimatingLetters_ = false;
    bool wasInitialized_ = false;
    Engine::Coroutine animatingDone_;
    std::vector<Engine::Vector2> linePoints_;
    Event<> sagaTutorialClosed_;
    Event<const std::string&> wordSelected_;
    Event<const std::string&> selectedLettersChanged_;
};

} // namespace Corvella::Tillora::Presentation
