/*
 * Decides when the word definitions button is visible and opens the definitions popup when it is
 * pressed. A found word sets a flag and a completed level clears it; UpdateButtonVisibility
 * combines that flag with the level's state, both on these events and from a timer in Update. A
 * press goes from the button through the view's event to the controller, which gathers the
 * definitions of the revealed words and hands them to the popup manager.
 */
#include "wordgame/definitions/WordDefinitionButtonController.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "puzzle/game/WordGameMessages.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

// --- WordDefinitionButtonView ------------------------------------------------------------------------------

void WordDefinitionButtonView::Awake() {
    if (_button) {
        Engine::ObjectPtr<WordDefinitionButtonView> self(this);
        _button->OnClick().AddListener([self] {
            if (WordDefinitionButtonView* view = self.Get()) {
                view->buttonPressed_.Raise();
            }
        });
    }
}

// This clears every listener of the button, not just the one added in Awake.
void WordDefinitionButtonView::OnDestroy() {
    if (_button) {
        _button->OnClick().RemoveAllListeners();
    }
}

// Reads the object's own active flag, so an inactive parent does not count as hidden.
bool WordDefinitionButtonView::IsVisible() const {
    const Engine::GameObject* go = GetGameObject();
    return go != nullptr && go->ActiveSelf();
}

void WordDefinitionButtonView::SetVisible(bool visible) {
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(visible);
    }
}

// --- WordDefinitionButtonController ------------------------------------------------------------------------

WordDefinitionButtonController::~WordDefinitionButtonController() {
    // Covers a controller destroyed without OnDestroy; after OnDestroy the messenger is already
    // null and this does nothing.
    Unregister();
}

void WordDefinitionButtonController::Init(std::shared_ptr<IWordDefinitionsLevel> level,
                                          std::shared_ptr<IMessenger> messenger) {
    // Must run before messenger_ is replaced, or the handlers would stay registered with the
    // former messenger.
    Unregister();
    level_ = std::move(level);
    messenger_ = std::move(messenger);
    if (!messenger_) {
        return;
    }
    MessengerExtensions::Register<WordsCompletedInRowMessage>(
        *messenger_, *this,
        [](WordDefinitionButtonController& controller, WordsCompletedInRowMessage&) { controller.OnWordFound(); });
    MessengerExtensions::Register<LevelCompletedMessage>(
        *messenger_, *this,
        [](WordDefinitionButtonController& controller, LevelCompletedMessage&) { controller.OnLevelCompleted(); });
}

void WordDefinitionButtonController::Unregister() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

void WordDefinitionButtonController::OnDestroy() {
    pressed_.Dispose();
    // Needs the messenger, so it comes before the reset.
    Unregister();
    messenger_.reset();
    ViewController::OnDestroy();
}

void WordDefinitionButtonController::AttachView(WordDefinitionButtonView* view) {
    // The view has to be set first, since OnViewLoaded reads it through View().
    SetView(view);
    if (view != nullptr) {
        OnViewLoaded();
    }
}

void WordDefinitionButtonController::OnViewLoaded() {
    // Dropping the old subscription first keeps presses on a former view from reaching this
    // controller, even when there is no new view.
    pressed_.Dispose();
    if (WordDefinitionButtonView* view = View()) {
        Engine::ObjectPtr<WordDefinitionButtonController> self(this);
        pressed_ = view->ButtonPressed().Subscribe([self] {
            if (WordDefinitionButtonController* controller = self.Get()) {
                controller->ShowDefinitionPopup();
            }
        });
    }
    UpdateButtonVisibility();
}

void WordDefinitionButtonController::Update() {
    updateTimer_ -= Engine::Time::DeltaTime();
    if (updateTimer_ <= 0) {
        UpdateButtonVisibility();
    }
}

// All the conditions must hold at once: a level outside the daily chase, definitions loaded, a
// word found and the required language. The timer is set again only while a found word waits for
// definitions to load; otherwise it stays run down and Update checks in each frame.
void WordDefinitionButtonController::UpdateButtonVisibility() {
    WordDefinitionButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    const IWordDefinitions* definitions = level_ ? level_->LevelScreenDefinitions() : nullptr;
    const bool loaded = definitions != nullptr && definitions->HasWordDefinitions();
    const bool visible = level_ && !level_->IsDailyChaseActive() && loaded && hasGuessedWord_ &&
                         level_->PlayerLanguageCode() == RequiredLanguage;
    view->SetVisible(visible);
    if (!loaded && hasGuessedWord_) {
        updateTimer_ = RecheckSeconds;
    }
}

void WordDefinitionButtonController::OnWordFound() {
    hasGuessedWord_ = true;
    // A visible button needs no check; a hidden one is checked at once, without waiting for the
    // timer.
    if (WordDefinitionButtonView* view = View(); view != nullptr && !view->IsVisible()) {
        UpdateButtonVisibility();
    }
}

void WordDefinitionButtonController::OnLevelCompleted() {
    // Keeps the button hidden in the next level until a word is found there.
    hasGuessedWord_ = false;
    if (WordDefinitionButtonView* view = View()) {
        view->SetVisible(false);
    }
}

// Entries follow the order of the revealed words, and words without a definition are left out:
// three revealed words of which one is unknown give two entries.
WordDefinitionPopupInData::DefinitionList WordDefinitionButtonController::CollectDefinitions() const {
    WordDefinitionPopupInData::DefinitionList entries;
    const IWordDefinitions* definitions = level_ ? level_->LevelScreenDefinitions() : nullptr;
    if (definitions == nullptr) {
        return entries;
    }
    for (const std::string& word : level_->RevealedWords()) {
        WordDefinitionDto definition;
        if (definitions->TryGetWordDefinition(word, definition)) {
            entries.push_back({definition.w, definition.def});
        }
    }
    return entries;
}

void WordDefinitionButtonController::ShowDefinitionPopup() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    const IWordDefinitions* definitions = level_ ? level_->LevelScreenDefinitions() : nullptr;
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // Checked again at the press, because the button's state may date from an earlier check.
    // Loaded definitions are enough to go on, so the popup can open with an empty list when no
    // revealed word has one.
    if (popups.CurrentGameMode() != GameMode::Word || definitions == nullptr || !definitions->HasWordDefinitions() ||
        manager == nullptr) {
        return;
    }
    auto inData = std::make_shared<WordDefinitionPopupInData>(CollectDefinitions());
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = Popups::PopupIDs::ToString(Popups::PopupID::word_definition);
    eventData->IsInapp = false;
    eventData->TriggerPlace = TriggerPlace;
    manager->Show(Popups::PopupID::word_definition, std::move(inData), nullptr, nullptr, nullptr, nullptr, true,
                  std::move(eventData));
}

} // namespace Corvella::Tillora
