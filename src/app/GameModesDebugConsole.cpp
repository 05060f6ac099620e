#include "app/GameModesDebugConsole.h"

#include "app/CodeBuiltUi.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Corvella::App {

namespace {

using Engine::GameObject;

// A coloured button with its label, at `y` from the top of `parent`.
Engine::UI::Button* ConsoleButton(const char* name, GameObject* parent, const char* text, float y,
                                  Engine::Color color) {
    GameObject* go = CodeBuiltUi::Box(name, parent, {0.5f, 1.0f}, {0, y}, {250, 80});
    go->AddComponent<Engine::UI::Image>()->SetColor(color);
    CodeBuiltUi::Label("Label", go, text, 28, {0, 0}, {240, 70});
    return go->AddComponent<Engine::UI::Button>();
}

} // namespace

Modes::SaveBackupDebug* GameDebugConsole::Build(GameObject& parent, Modes::SaveBackupDebugServices services) {
    // At the left edge above the bottom bar, beside the play and task buttons (the story's skip button takes
    // the top right), in the lobby's own drawing order.
    GameObject* console = CodeBuiltUi::Box("DebugConsole", &parent, {0.0f, 0.0f}, {140, 560}, {260, 420});

    Engine::UI::Button* toggle =
        ConsoleButton("ToggleButton", console, ToggleText, -45, Engine::Color{0.55f, 0.55f, 0.6f, 0.9f});
    GameObject* panel = CodeBuiltUi::Box("ConsoleCanvas", console, {0.5f, 1.0f}, {0, -260}, {260, 320});
    panel->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.1f, 0.1f, 0.12f, 0.85f});
    panel->SetActive(false);

    // Closed: the tools bind their buttons when the toggle opens the panel.
    auto* saves = panel->AddComponent<Modes::SaveBackupDebug>();
    saves->_backupButton.Reset(
        ConsoleButton("BackupButton", panel, BackupText, -60, Engine::Color{0.35f, 0.55f, 0.75f, 1}));
    saves->_restoreButton.Reset(
        ConsoleButton("RestoreButton", panel, RestoreText, -160, Engine::Color{0.75f, 0.5f, 0.3f, 1}));
    GameObject* status = CodeBuiltUi::Box("Status", panel, {0.5f, 1.0f}, {0, -260}, {250, 70});
    saves->_statusText.Reset(CodeBuiltUi::Label("Text", status, std::string(), 26, {0, 0}, {250, 70}));
    saves->SetServices(std::move(services));

    const Engine::ObjectPtr<GameObject> held(panel);
    toggle->OnClick().AddListener([held] {
        if (GameObject* shown = held.Get()) {
            shown->SetActive(!shown->ActiveSelf());
        }
    });
    return saves;
}

} // namespace Corvella::App
