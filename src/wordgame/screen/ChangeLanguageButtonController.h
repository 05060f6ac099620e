#pragma once

// The change-language button of the first levels: shown from the second level up to the configured level
// ("language_button_visible_until_level", default 5) while the localization feature is on with at least two
// languages and no daily-chase level runs. A press queues the language selection (not on a level already
// completed); a language change leaves the level for the farm. The controller refreshes once a second.
// Main thread only.

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "wordgame/screen/SideWidgetServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class ChangeLanguageButtonView : public Engine::Behaviour {
public:
    ChangeLanguageButtonView() = default;
    ChangeLanguageButtonView(const ChangeLanguageButtonView& other)
        : Behaviour(other), _root(other._root), _button(other._button),
          _selectedLanguageText(other._selectedLanguageText), _languageAssets(other._languageAssets) {}

    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _selectedLanguageText;
    // The language names by code.
    std::map<std::string, std::string> _languageAssets;

    void SetActive(bool state);
    bool IsShown() const { return _root && _root->ActiveSelf(); }
    void SetCurrentLanguageText(const std::string& langCode);
    Event<ChangeLanguageButtonView*>& ButtonPressed() noexcept { return buttonPressed_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<ChangeLanguageButtonView*> buttonPressed_;
};

class ChangeLanguageButtonController : public Engine::Behaviour {
public:
    static constexpr const char* VisibleUntilLevelKey = "language_button_visible_until_level";
    static constexpr std::int32_t DefaultVisibleUntilLevel = 5;
    static constexpr float RefreshSeconds = 1;

    ChangeLanguageButtonController() = default;
    ChangeLanguageButtonController(const ChangeLanguageButtonController& other)
        : Behaviour(other), _inWordGame(other._inWordGame), view_(other.view_) {}

    // Scene setting: the button sits on the level screen.
    bool _inWordGame = true;

    void SetView(ChangeLanguageButtonView* view);
    void InitFeature(std::shared_ptr<LocalizationFeature> feature, std::shared_ptr<ISideWidgetsEnvironment> environment,
                     std::shared_ptr<const IReadOnlyKeyValueStorage> configuration,
                     std::shared_ptr<SelectLanguageAction> selectLanguage,
                     std::shared_ptr<IGameModeTransition> gameManager);

    void UpdateState();
    void OnButtonPressed();
    // The messenger's LanguageChangedMessage.
    void OnLanguageChanged();

protected:
    void Update() override;
    void OnDestroy() override { pressed_.Dispose(); }
    void OnCloned(const Engine::CloneMap& map) override { view_.Reset(map.Remap(view_.Get())); }

private:
    std::int32_t VisibleUntilLevel() const;

    Engine::ObjectPtr<ChangeLanguageButtonView> view_;
    std::shared_ptr<LocalizationFeature> feature_;
    std::shared_ptr<ISideWidgetsEnvironment> environment_;
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration_;
    std::shared_ptr<SelectLanguageAction> selectLanguage_;
    std::shared_ptr<IGameModeTransition> gameManager_;
    EventSubscription pressed_;
    float sinceRefresh_ = 0;
};

} // namespace Corvella::Tillora::Presentation
