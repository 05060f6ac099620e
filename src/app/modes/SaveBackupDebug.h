#pragma once

// The save panel of the test builds' debug console: "Back up save" keeps the current save as the stored backup
// (SaveManager::BackupSave), "Restore backup" adopts that backup (SaveManager::RestoreSave, which writes it into
// the save file, loads every saveable again, re-initialises the root's objects and reloads the farm behind the
// loading screen). A restore is refused while the farm is loading: the reload that follows it would be refused
// too, and the player's state would be replaced under a farm that is never rebuilt. The status label tells the
// tester what a press did. The buttons are bound while the panel is enabled. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

#include <functional>

namespace Corvella::Tillora::Save {
class SaveManager;
}

namespace Corvella::App::Modes {

struct SaveBackupDebugServices {
    // The game's save manager; none before it exists.
    std::function<Tillora::Save::SaveManager*()> SaveManager;
    // True while a farm load runs.
    std::function<bool()> IsFarmLoading;
};

class SaveBackupDebug : public Engine::Behaviour {
public:
    static constexpr const char* BackedUpText = "Save backed up";
    static constexpr const char* RestoringText = "Restoring the backup";
    static constexpr const char* NoBackupText = "No backup to restore";
    static constexpr const char* FarmLoadingText = "The farm is loading, try again";
    static constexpr const char* NoSaveManagerText = "No save yet";

    SaveBackupDebug() = default;
    // A copy keeps the settings and the services; it binds its own buttons when it is enabled.
    SaveBackupDebug(const SaveBackupDebug& other)
        : Engine::Behaviour(other), _backupButton(other._backupButton), _restoreButton(other._restoreButton),
          _statusText(other._statusText), services_(other.services_) {}

    // Scene settings.
    Engine::ObjectPtr<Engine::UI::Button> _backupButton;
    Engine::ObjectPtr<Engine::UI::Button> _restoreButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _statusText;

    void SetServices(SaveBackupDebugServices services) { services_ = std::move(services); }

    void BackupSave();
    void RestoreSave();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetStatus(const char* text);

    SaveBackupDebugServices services_;
    EventSubscription backupClicked_;
    EventSubscription restoreClicked_;
};

} // namespace Corvella::App::Modes
