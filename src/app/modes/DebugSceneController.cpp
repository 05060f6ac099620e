/*
 * Connects the scene's widgets to _configIndex, the one value that links the configuration toggles
 * to Play. Awake registers the listeners and tolerates missing widgets, a toggle listener writes
 * the index, and Play uses it to look up _appConfigs before loading the next scene. OnCloned
 * points a copied controller at its own widgets.
 */
#include "app/modes/DebugSceneController.h"

#include "app/root/AM.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

namespace Corvella::App::Modes {

void DebugSceneController::Awake() {
    if (Engine::UI::Toggle* degraded = _degradedModeToggle.Get()) {
        degraded->OnValueChanged().AddListener([](bool value) { AM::staticForceDegradedMode = value; });
    }
    // The listeners capture an object pointer and look it up on each call instead of capturing
    // this, so one that fires after the controller is gone does nothing.
    const Engine::ObjectPtr<DebugSceneController> self(this);
    if (Engine::UI::Button* play = _playButton.Get()) {
        play->OnClick().AddListener([self] {
            if (DebugSceneController* controller = self.Get()) {
                controller->Play();
            }
        });
    }
    Engine::UI::Toggle* pattern = _buttonPattern.Get();
    Engine::GameObject* root = _buttonRoot.Get();
    for (std::size_t index = 0; index < _appConfigs.size(); ++index) {
        const auto& config = _appConfigs[index];
        // Skipped entries keep their index: with configurations A, null, C two toggles are made,
        // and the second selects index 2. So a position in toggles_ may differ from the position
        // in _appConfigs.
        if (!config || pattern == nullptr || root == nullptr) {
            continue;
        }
        Engine::UI::Toggle* toggle = Engine::GameObject::Instantiate(*pattern, root);
        if (auto* label = toggle->GetGameObject()->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
            label->SetText(config->Name());
        }
        toggle->OnValueChanged().AddListener([self, index](bool on) {
            DebugSceneController* controller = self.Get();
            // Switching a toggle off leaves the index alone, so the last configuration switched on
            // stays selected.
            if (controller != nullptr && on) {
                controller->_configIndex = static_cast<std::int32_t>(index);
            }
        });
        toggle->GetGameObject()->SetActive(true);
        toggles_.emplace_back(toggle);
    }
    if (Engine::UI::TextLabel* version = _versionText.Get()) {
        version->SetText("v" + Engine::Application::Version());
    }
}

void DebugSceneController::Play() {
    // The sign is tested before the cast, since -1 as std::size_t would be a huge number. The
    // index starts at 0, so Play takes the first configuration when no toggle was touched.
    if (_configIndex < 0 || static_cast<std::size_t>(_configIndex) >= _appConfigs.size() ||
        !_appConfigs[static_cast<std::size_t>(_configIndex)]) {
        Engine::Debug::LogWarning("No application configuration is selected");
        return;
    }
    if (AppConfigInfo* info = AppConfigInfo::Instance()) {
        info->SetAppConfig(_appConfigs[static_cast<std::size_t>(_configIndex)]);
    } else {
        // A missing holder is logged, but the scene still loads.
        Engine::Debug::LogWarning("No application configuration holder to select into");
    }
    Engine::SceneManager::LoadScene(InitScene);
}

void DebugSceneController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _versionText.Reset(map.Remap(_versionText.Get()));
    _degradedModeToggle.Reset(map.Remap(_degradedModeToggle.Get()));
    _playButton.Reset(map.Remap(_playButton.Get()));
    _buttonRoot.Reset(map.Remap(_buttonRoot.Get()));
    _buttonPattern.Reset(map.Remap(_buttonPattern.Get()));
    // The copy constructor also copied the original's toggles; the clone drops them and gathers
    // its own in Awake.
    toggles_.clear();
}

} // namespace Corvella::App::Modes
