#pragma once

// The word-game template's screen manager, kept as a thin shell: the game navigates through game modes and
// popups, so showing a screen or a scene through it does nothing. It keeps a back stack of screen ids
// (the last is the top) and, asked to go home, closes the top popup when that popup allows it.
// A scene component; main thread only.

#include "ui/popups/framework/Screen.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

namespace Corvella::Larkspire {

class ScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* ScreenIDGame = "game";
    static constexpr const char* ScreenIDStore = "store";
    static constexpr const char* ScreenIDHome = "main";
    static constexpr const char* GameScene = "Main_Grid";
    // The screen to return to after a load; "main" at start.
    static inline std::string OnLoadScreenID = ScreenIDHome;

    ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Scene settings and state.
    std::string homeScreenId = ScreenIDHome;
    std::vector<Engine::ObjectPtr<Screen>> screens;
    std::vector<std::string> backStack;
    Engine::ObjectPtr<Screen> currentScreen;

    // Declared for listeners of screen switches (from id, to id) and shows; nothing raises them.
    Event<std::string, std::string> OnSwitchingScreens;
    Event<std::string> OnShowingScreen;

    bool IsInited() const noexcept { return isInited_; }
    const std::string& HomeScreenId() const noexcept { return homeScreenId; }
    // The current screen's id; empty while no current screen is set.
    std::string CurrentScreenId() const;

    // Once: logs "ScreenManager".
    void Init();
    void Reinit();
    // Takes the top id off the back stack (a warning when it is empty); no screen is shown.
    void Back();
    // Goes back to `screenId`, dropping the ids above it; Home when it is not on the stack.
    void BackTo(const std::string& screenId);
    // The popup manager's back-key operation; then, away from the home screen, an empty back stack.
    void Home();
    void ClearBackStack() { backStack.clear(); }
    // The first screen with the id; null (with an error) when none has it.
    Screen* GetScreenById(const std::string& id) const;
    // Deletes every stored preference and the local save file.
    void ClearPrefs();
    // Both do nothing.
    void Show(const std::string& screenId, bool back, bool immediate);
    void NavigateToScene(const std::string& sceneName);

private:
    bool isInited_ = false;
};

} // namespace Corvella::Larkspire
