#pragma once

// The level screen's button that opens the definitions of the board words found so far.
//
// Visible only when no daily chase runs, a level screen exists with definitions loaded, a board word has been
// found since the last completed level and the player's language code is exactly "en". The check runs when
// the controller starts, when its view is there, when a word is found while the button is hidden, and each
// frame, except that while a word has been found but no definitions are loaded it waits 1 s between checks.
// WordsCompletedInRowMessage marks a word found; LevelCompletedMessage clears that and hides the button.
//
// A press (in the word game mode, with definitions loaded) opens the popup "word_definition" with the entry
// [word, definition] of each revealed word that has a definition, in the board's order.
//
// The view is the button's own object (IsVisible is its active state); the controller sits on an object that
// stays active, so that its checks go on while the button is hidden. Main thread only.

#include "wordgame/definitions/IWordDefinitionsLevel.h"
#include "wordgame/definitions/WordDefinitionPopup.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/views/TilloraViewController.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

#include <memory>

namespace Corvella::Tillora {

class WordDefinitionButtonView : public Engine::Behaviour {
public:
    WordDefinitionButtonView() = default;
    WordDefinitionButtonView(const WordDefinitionButtonView& other) : Behaviour(other), _button(other._button) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;

    // Raised on every click of the button.
    Event<>& ButtonPressed() noexcept { return buttonPressed_; }
    bool IsVisible() const;
    void SetVisible(bool visible);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override { _button.Reset(map.Remap(_button.Get())); }

private:
    Event<> buttonPressed_;
};

class WordDefinitionButtonController : public ViewController<WordDefinitionButtonView> {
public:
    static constexpr float RecheckSeconds = 1;
    static constexpr const char* RequiredLanguage = "en";
    static constexpr const char* TriggerPlace = "WordDefinitionButton";

    WordDefinitionButtonController() = default;
    WordDefinitionButtonController(const WordDefinitionButtonController& other) : ViewController(other) {}
    ~WordDefinitionButtonController() override;

    // Registers for the level messages (once; a second call replaces the services).
    void Init(std::shared_ptr<IWordDefinitionsLevel> level, std::shared_ptr<IMessenger> messenger);
    // Takes the view once it has loaded (wires its button and checks the visibility).
    void AttachView(WordDefinitionButtonView* view);

    void UpdateButtonVisibility();
    void ShowDefinitionPopup();
    // The entries the popup would show now.
    WordDefinitionPopupInData::DefinitionList CollectDefinitions() const;

    bool HasGuessedWord() const noexcept { return hasGuessedWord_; }
    float UpdateTimer() const noexcept { return updateTimer_; }

protected:
    void Start() override { UpdateButtonVisibility(); }
    void Update() override;
    void OnDestroy() override;
    void OnViewLoaded() override;

private:
    void Unregister();
    void OnWordFound();
    void OnLevelCompleted();

    std::shared_ptr<IWordDefinitionsLevel> level_;
    std::shared_ptr<IMessenger> messenger_;
    EventSubscription pressed_;
    float updateTimer_ = 0;
    bool hasGuessedWord_ = false;
};

} // namespace Corvella::Tillora
