/*
 * Binds two buttons to backing up and restoring the save, and reports the outcome in a label.
 * OnEnable subscribes to the clicks and OnDisable drops them. Both operations ask the services for
 * the manager at every press, and an exception from its backup or restore call is logged instead
 * of leaving the click handler.
 */
#include "app/modes/SaveBackupDebug.h"

#include "save/SaveManager.h"

#include "framework/device/KeychainUtility.h"
#include "platform/engine/Debug.h"

#include <exception>

namespace Corvella::App::Modes {

void SaveBackupDebug::OnEnable() {
    // The handlers hold this object pointer instead of a raw this and check it at each click, so a
    // press does nothing once the panel is gone.
    const Engine::ObjectPtr<SaveBackupDebug> self(this);
    if (Engine::UI::Button* backup = _backupButton.Get()) {
        backupClicked_ = backup->OnClick().Subscribe([self] {
            if (SaveBackupDebug* panel = self.Get()) {
                panel->BackupSave();
            }
        });
    }
    if (Engine::UI::Button* restore = _restoreButton.Get()) {
        restoreClicked_ = restore->OnClick().Subscribe([self] {
            if (SaveBackupDebug* panel = self.Get()) {
                panel->RestoreSave();
            }
        });
    }
}

void SaveBackupDebug::OnDisable() {
    backupClicked_.Dispose();
    restoreClicked_.Dispose();
}

void SaveBackupDebug::BackupSave() {
    // A service that was never set counts the same as a manager that does not exist yet.
    Tillora::Save::SaveManager* manager = services_.SaveManager ? services_.SaveManager() : nullptr;
    if (manager == nullptr) {
        SetStatus(NoSaveManagerText);
        return;
    }
    try {
        manager->BackupSave();
    } catch (...) {
        // A button handler: the failure is the log's, the tester sees the status stay.
        Engine::Debug::LogException(std::current_exception());
        return;
    }
    // During start-up the manager only logs that it waits; the backup is then still the one before.
    if (!Tillora::Save::SaveManager::INITIALIZING) {
        SetStatus(BackedUpText);
    }
}

void SaveBackupDebug::RestoreSave() {
    Tillora::Save::SaveManager* manager = services_.SaveManager ? services_.SaveManager() : nullptr;
    if (manager == nullptr) {
        SetStatus(NoSaveManagerText);
        return;
    }
    // When IsFarmLoading is not set, the farm counts as not loading and the restore goes ahead.
    if (services_.IsFarmLoading && services_.IsFarmLoading()) {
        Engine::Debug::LogWarning("[SaveManager] RestoreSave refused: the farm is loading");
        SetStatus(FarmLoadingText);
        return;
    }
    // Read only to choose the status text, with an empty string counting as no backup; the
    // manager's RestoreSave is called in either case.
    const std::optional<std::string> backup =
        KeychainUtility::GetString(Tillora::Save::SaveManager::BackupSaveKey, std::nullopt);
    SetStatus(backup && !backup->empty() ? RestoringText : NoBackupText);
    try {
        manager->RestoreSave();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void SaveBackupDebug::SetStatus(const char* text) {
    if (Engine::UI::TextLabel* status = _statusText.Get()) {
        status->SetText(text);
    }
}

void SaveBackupDebug::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // The copy constructor took over the source's widgets; remapping gives the clone its own
    // buttons and label.
    _backupButton.Reset(map.Remap(_backupButton.Get()));
    _restoreButton.Reset(map.Remap(_restoreButton.Get()));
    _statusText.Reset(map.Remap(_statusText.Get()));
}

} // namespace Corvella::App::Modes
