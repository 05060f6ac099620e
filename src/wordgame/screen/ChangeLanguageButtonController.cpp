/*
 * Shows a button with the current language on it and opens the language choice when it is pressed.
 * The view turns the click into an event, and the controller subscribes to it and decides what a
 * press does. Visibility is worked out anew when the feature is set up and then at a fixed
 * interval from Update, so changes in the level, the feature or the configuration are picked up
 * without a notification.
 */
#include "wordgame/screen/ChangeLanguageButtonController.h"

#include "platform/engine/Time.h"

#include <charconv>

namespace Corvella::Tillora::Presentation {

void ChangeLanguageButtonView::OnCloned(const Engine::CloneMap& map) {
    _root.Reset(map.Remap(_root.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _selectedLanguageText.Reset(map.Remap(_selectedLanguageText.Get()));
}

void ChangeLanguageButtonView::Awake() {
    if (_button) {
        // The listener holds an object pointer and checks it at each click, so a click after the
        // view is destroyed does nothing.
        Engine::ObjectPtr<ChangeLanguageButtonView> self(this);
        _button->OnClick().AddListener([self] {
            if (ChangeLanguageButtonView* view = self.Get()) {
                view->buttonPressed_.Raise(view);
            }
        });
    }
}

void ChangeLanguageButtonView::SetActive(bool state) {
    if (_root) {
        _root->SetActive(state);
    }
}

void ChangeLanguageButtonView::SetCurrentLanguageText(const std::string& langCode) {
    if (!_selectedLanguageText) {
        return;
    }
    // A code without an entry leaves the earlier text in place.
    if (const auto it = _languageAssets.find(langCode); it != _languageAssets.end()) {
        _selectedLanguageText->SetText(it->second);
    }
}

void ChangeLanguageButtonController::SetView(ChangeLanguageButtonView* view) {
    // The old subscription goes first, so a replaced view can no longer trigger presses here; a
    // null view only disconnects.
    pressed_.Dispose();
    view_.Reset(view);
    if (view) {
        Engine::ObjectPtr<ChangeLanguageButtonController> self(this);
        pressed_ = view->ButtonPressed().Subscribe([self](ChangeLanguageButtonView*) {
            if (ChangeLanguageButtonController* controller = self.Get()) {
                controller->OnButtonPressed();
            }
        });
    }
}

void ChangeLanguageButtonController::InitFeature(std::shared_ptr<LocalizationFeature> feature,
                                                 std::shared_ptr<ISideWidgetsEnvironment> environment,
                                                 std::shared_ptr<const IReadOnlyKeyValueStorage> configuration,
                                                 std::shared_ptr<SelectLanguageAction> selectLanguage,
                                                 std::shared_ptr<IGameModeTransition> gameManager) {
    feature_ = std::move(feature);
    environment_ = std::move(environment);
    configuration_ = std::move(configuration);
    selectLanguage_ = std::move(selectLanguage);
    gameManager_ = std::move(gameManager);
    // Sets the visibility at once instead of at the next refresh; without a view it does nothing.
    UpdateState();
}

std::int32_t ChangeLanguageButtonController::VisibleUntilLevel() const {
    std::string text;
    if (!configuration_ || !configuration_->TryGetValue(VisibleUntilLevelKey, text)) {
        return DefaultVisibleUntilLevel;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "12" gives 12, while "12a", an empty text or an
    // overflowing number gives the default.
    return error == std::errc() && end == text.data() + text.size() ? value : DefaultVisibleUntilLevel;
}

void ChangeLanguageButtonController::UpdateState() {
    if (!view_) {
        return;
    }
    // The level to play next: with 0 won it is 1 and the button stays hidden. With a limit of 10,
    // it can show after 9 wins (next is 10) and is hidden after 10 (next is 11).
    const std::int32_t next = environment_ ? environment_->LastLevelWon() + 1 : 1;
    const bool shown = environment_ && !environment_->IsDailyChaseActive() && feature_ &&
                       feature_->IsInitializedAndEnabled() && next >= 2 && feature_->SupportedLanguages().size() >= 2 &&
                       next <= VisibleUntilLevel();
    view_->SetActive(shown);
}

void ChangeLanguageButtonController::Update() {
    // Unscaled time keeps the refresh going while the game's time scale is zero.
    sinceRefresh_ += Engine::Time::UnscaledDeltaTime();
    if (sinceRefresh_ >= RefreshSeconds) {
        sinceRefresh_ = 0;
        UpdateState();
    }
}

void ChangeLanguageButtonController::OnButtonPressed() {
    // In the word game a press after the level is completed is dropped.
    if (_inWordGame && environment_ && environment_->IsLevelCompleted()) {
        return;
    }
    if (!selectLanguage_ || !feature_) {
        return;
    }
    FunnelPtr funnel =
        Funnel::Create(environment_ ? environment_->GameModeId() : std::string(), "button_clicked", feature_->Tag());
    selectLanguage_->Invoke(LanguageSettingsInData{feature_->Language(), false}, std::move(funnel));
}

void ChangeLanguageButtonController::OnLanguageChanged() {
    // Modes other than the word game are left as they are.
    if (gameManager_ && gameManager_->CurrentGameMode() == GameMode::Word) {
        gameManager_->GameModeTransition(GameMode::Vistara, false, true);
    }
}

} // namespace Corvella::Tillora::Presentation
