#pragma once

// The start scene of test builds: a tester picks an application configuration and the degraded mode before the
// game starts. On waking, the degraded-mode toggle sets the root's forced degraded mode on every change, the
// play button plays, one toggle per configuration is made from the template under the button root (its label
// shows the configuration's name, switching it on selects it), and the version label shows "v<version>".
// Play makes the selected configuration the active one and loads "InitScene"; without a selection nothing
// happens.

#include "features/config/AppConfig.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::App::Modes {

class DebugSceneController : public Engine::Behaviour {
public:
    static constexpr const char* InitScene = "InitScene";

    DebugSceneController() = default;
    DebugSceneController(const DebugSceneController& other) = default;

    // Scene settings.
    Engine::ObjectPtr<Engine::UI::TextLabel> _versionText;
    Engine::ObjectPtr<Engine::UI::Toggle> _degradedModeToggle;
    Engine::ObjectPtr<Engine::UI::Button> _playButton;
    Engine::ObjectPtr<Engine::GameObject> _buttonRoot;
    // The template of one configuration toggle (a label among its children).
    Engine::ObjectPtr<Engine::UI::Toggle> _buttonPattern;
    std::vector<std::shared_ptr<AppConfig>> _appConfigs;
    std::int32_t _configIndex = 0;

    void Play();
    // The configuration toggles made on waking, in the order of the configurations.
    const std::vector<Engine::ObjectPtr<Engine::UI::Toggle>>& ConfigToggles() const { return toggles_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<Engine::UI::Toggle>> toggles_;
};

} // namespace Corvella::App::Modes
