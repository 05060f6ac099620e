/*
 * Keeps a back stack of screen ids and finds screens by id, without changing what is on display.
 * Back and BackTo shorten the stack, and BackTo falls through to Home when the id is missing. Init
 * does its work once, until Reinit clears the flag and runs it again.
 */
#include "ui/popups/framework/ScreenManager.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace Corvella::Larkspire {

std::string ScreenManager::CurrentScreenId() const {
    return currentScreen ? currentScreen->Id() : std::string();
}

void ScreenManager::Init() {
    if (isInited_) {
        return;
    }
    Engine::Debug::Log("ScreenManager", this);
    isInited_ = true;
}

void ScreenManager::Reinit() {
    isInited_ = false;
    Init();
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        Engine::Debug::LogWarning("[ScreenController] There is no screen on the back stack to go back to.", this);
        return;
    }
    backStack.pop_back();
}

void ScreenManager::BackTo(const std::string& screenId) {
    // The matching id is removed too, through Back: with main, a, b on the stack, BackTo a leaves
    // main. Of duplicates, the one nearest the top counts.
    while (!backStack.empty()) {
        if (backStack.back() == screenId) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    // The loop has emptied the stack by now, so what is left for Home is closing the active popup.
    Home();
}

void ScreenManager::Home() {
    if (Popups::PopupManager* popups = Popups::PopupEnvironment::Manager()) {
        popups->CloseActivePopup();
    }
    if (CurrentScreenId() != homeScreenId) {
        ClearBackStack();
    }
}

Screen* ScreenManager::GetScreenById(const std::string& id) const {
    // Null entries are skipped, and the first match in list order wins.
    for (const auto& screen : screens) {
        if (screen && screen->Id() == id) {
            return screen.Get();
        }
    }
    Engine::Debug::LogError("[ScreenTransitionController] No Screen exists with the id " + id, this);
    return nullptr;
}

void ScreenManager::ClearPrefs() {
    Engine::PlayerPrefs::DeleteAll();
    if (const auto& saves = Popups::PopupEnvironment::Current().saveManager) {
        saves->DeleteSave();
    }
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    (void)screenId;
    (void)back;
    (void)immediate;
}

void ScreenManager::NavigateToScene(const std::string& sceneName) {
    (void)sceneName;
}

} // namespace Corvella::Larkspire
