/*
 * Builds the debug start scene in code and registers it, together with the scene that play goes on
 * to. The whole tree is made under an inactive root, so the controller has its text, toggles and
 * button before it is activated. The configuration toggles exist only after that, and are placed
 * last. The second scene draws nothing and only passes on to the first scene given at
 * registration.
 */
#include "app/GameModesDebugStart.h"

#include "app/CodeBuiltUi.h"
#include "app/modes/DebugSceneController.h"

#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace Corvella::App {

namespace {

using Engine::GameObject;
using Engine::Vector2;

// The object's name is set apart from its values: "Staging" is the name, "staging" the tag inside
// the values.
std::shared_ptr<AppConfig> Configuration(const char* name, AppConfigValues values) {
    auto config = Engine::ScriptableObject::CreateInstance<AppConfig>(std::move(values));
    config->SetName(name);
    return config;
}

// A row of the scene: a coloured box with its label, at `y` from the middle.
GameObject* Row(const char* name, GameObject* parent, const std::string& text, float y, Engine::Color color) {
    GameObject* row = CodeBuiltUi::Box(name, parent, {0.5f, 0.5f}, {0, y}, {720, 110});
    row->AddComponent<Engine::UI::Image>()->SetColor(color);
    CodeBuiltUi::Label("Label", row, text, 44, {0, 0}, {700, 100});
    return row;
}

void BuildScene() {
    GameObject* root = GameObject::Create("DebugStart");
    // Inactive until the controller's fields below are filled, so that it does not start with
    // empty ones.
    root->SetActive(false);
    root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    auto* controller = root->AddComponent<Modes::DebugSceneController>();

    GameObject* version = CodeBuiltUi::Box("Version", root, {0.5f, 0.5f}, {0, 700}, {720, 80});
    auto* versionLabel = version->AddComponent<Engine::UI::TextLabel>();
    versionLabel->SetFontSize(40);
    versionLabel->SetAlignment(Engine::UI::TextAlignment::Center);
    controller->_versionText.Reset(versionLabel);

    const Engine::Color toggleColor{0.85f, 0.85f, 0.9f, 1};
    GameObject* configs = CodeBuiltUi::Box("Configurations", root, {0.5f, 0.5f}, {0, 400}, {720, 400});
    controller->_buttonRoot.Reset(configs);
    GameObject* pattern = Row("Configuration", configs, std::string(), 0, toggleColor);
    // Only a model for the toggles, with an empty label; left active, it would stand among them as
    // a choice.
    pattern->SetActive(false);
    controller->_buttonPattern.Reset(pattern->AddComponent<Engine::UI::Toggle>());
    controller->_appConfigs = GameDebugStart::BuiltInConfigurations();

    GameObject* degraded = Row("Degraded", root, "Degraded", -100, toggleColor);
    controller->_degradedModeToggle.Reset(degraded->AddComponent<Engine::UI::Toggle>());
    GameObject* play = Row("Play", root, "Play", -300, Engine::Color{0.35f, 0.7f, 0.35f, 1});
    controller->_playButton.Reset(play->AddComponent<Engine::UI::Button>());
    // Must follow the last field and come before the loop, which reads the toggles the controller
    // has made by then.
    root->SetActive(true);

    // The made configuration toggles stand one under the other.
    float y = 140;
    // Rows are 110 high and 130 apart, which leaves a gap of 20: two configurations stand at 140
    // and 10. A toggle without a rectangle is skipped but still uses up its place.
    for (const auto& toggle : controller->ConfigToggles()) {
        if (auto* rect = toggle->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
            rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {720, 110});
        }
        y -= 130;
    }
}

} // namespace

std::vector<std::shared_ptr<AppConfig>> GameDebugStart::BuiltInConfigurations() {
    // Only the tag is set, so staging takes its content source and addresses from the defaults of
    // AppConfigValues; changing those defaults changes staging, while production sets its own.
    AppConfigValues staging;
    staging.tag = "staging";
    AppConfigValues production;
    production.tag = "production";
    production.contentSource = ContentSourceId::Production;
    production.servicesUrl = AppConfigValues::ProductionServicesUrl;
    production.assetsUrl = AppConfigValues::ProductionContentUrl;
    return {Configuration("Staging", std::move(staging)), Configuration("Production", std::move(production))};
}

std::shared_ptr<const void> GameDebugStart::Register(Engine::EngineRuntime& runtime, std::string firstScene) {
    runtime.RegisterScene(Scene, BuildScene);
    // The scene name is captured by value, since the loader runs long after this call has
    // returned.
    runtime.RegisterScene(Modes::DebugSceneController::InitScene,
                          [firstScene] { Engine::SceneManager::LoadScene(firstScene); });
    return Engine::ScriptableObject::CreateInstance<AppConfigInfo>();
}

} // namespace Corvella::App
