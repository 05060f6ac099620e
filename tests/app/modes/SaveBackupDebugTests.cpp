/*
 * Presses the panel's buttons and reads its status text, then checks what reached the keychain,
 * the local save file and the shell. The panel gets its save manager and the farm-loading state
 * through two callbacks that read fixture flags each time they are asked, so a test can change
 * either without rebuilding the panel. A backup goes from the saveable to the keychain; a restore
 * brings it back to the save file and asks the shell for reloads.
 */
#include "app/modes/SaveBackupDebug.h"

#include "save/SaveTestSupport.h"

#include "framework/device/KeychainUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App::Modes {
namespace {

using Engine::GameObject;
using Engine::LogType;

// The save panel over a real save manager whose shell records the reloads it asks for.
class SaveBackupPanelTest : public Tillora::Save::Testing::SaveManagerTest {
protected:
    SaveBackupPanelTest() {
        KeychainUtility::SetString(Tillora::Save::SaveManager::BackupSaveKey, "");
        // The object stays inactive while its buttons, status text and services are filled in, and
        // is activated last, so the panel is never active half wired.
        panelGo = GameObject::Create("panel");
        panelGo->SetActive(false);
        panel = panelGo->AddComponent<SaveBackupDebug>();
        panel->_backupButton.Reset(GameObject::Create("backup", panelGo)->AddComponent<Engine::UI::Button>());
        panel->_restoreButton.Reset(GameObject::Create("restore", panelGo)->AddComponent<Engine::UI::Button>());
        panel->_statusText.Reset(GameObject::Create("status", panelGo)->AddComponent<Engine::UI::TextLabel>());
        SaveBackupDebugServices services;
        services.SaveManager = [this] { return withManager ? manager.get() : nullptr; };
        services.IsFarmLoading = [this] { return farmLoading; };
        panel->SetServices(std::move(services));
        panelGo->SetActive(true);
    }

    void PressBackup() { panel->_backupButton->OnClick().Invoke(); }
    void PressRestore() { panel->_restoreButton->OnClick().Invoke(); }
    std::string Status() const { return panel->_statusText->Text(); }
    // A missing entry comes back as nullopt and a cleared one may come back as an empty string, so
    // the tests treat both as no backup.
    std::optional<std::string> StoredBackup() const {
        return KeychainUtility::GetString(Tillora::Save::SaveManager::BackupSaveKey, std::nullopt);
    }

    GameObject* panelGo = nullptr;
    SaveBackupDebug* panel = nullptr;
    bool withManager = true;
    bool farmLoading = false;
};

TEST_F(SaveBackupPanelTest, BackUpThenRestoreAdoptsTheBackupAndReloadsTheFarm) {
    playerSaveable->value = 31;
    PressBackup();
    EXPECT_EQ(Status(), SaveBackupDebug::BackedUpText);
    ASSERT_TRUE(StoredBackup().has_value() && !StoredBackup()->empty());

    // Writing 32 to the save file first gives the restore something to overwrite; otherwise
    // finding 31 there would not prove that it ran.
    playerSaveable->value = 32;
    manager->SaveLocal();
    PressRestore();
    EXPECT_EQ(Status(), SaveBackupDebug::RestoringText);
    EXPECT_EQ(Tillora::Save::Testing::ReadSaveFile(SavePath())["player"]["value"], 31);
    EXPECT_EQ(shell->calls, (std::vector<std::string>{"ReloadAudioSwitches", "ReinitObjects", "ReloadVistara"}));
}

TEST_F(SaveBackupPanelTest, ARestoreThatCannotRunChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        bool backedUp;
        bool farmLoading;
        bool withManager;
        const char* status;
    };
    for (const Case& c : {
             Case{"no backup yet", false, false, true, SaveBackupDebug::NoBackupText},
             Case{"the farm is loading", true, true, true, SaveBackupDebug::FarmLoadingText},
             Case{"no save manager", true, false, false, SaveBackupDebug::NoSaveManagerText},
         }) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each empties the stored backup first and sets both flags
        // only after its own backup has been made.
        KeychainUtility::SetString(Tillora::Save::SaveManager::BackupSaveKey, "");
        if (c.backedUp) {
            playerSaveable->value = 5;
            manager->BackupSave();
        }
        // The file now holds 6 and the backup, where there is one, holds 5, so a 6 after the press
        // shows that the backup was not adopted.
        playerSaveable->value = 6;
        manager->SaveLocal();
        shell->calls.clear();
        farmLoading = c.farmLoading;
        withManager = c.withManager;

        PressRestore();
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(shell->calls.empty()) << "nothing is reloaded";
        EXPECT_EQ(Tillora::Save::Testing::ReadSaveFile(SavePath())["player"]["value"], 6) << "the save is kept";
    }
    EXPECT_TRUE(log->Contains(LogType::Warning, "[SaveManager] RestoreSave refused: the farm is loading"));
}

TEST_F(SaveBackupPanelTest, DuringStartUpTheBackupIsNotClaimedAndAClosedPanelIgnoresPresses) {
    Tillora::Save::SaveManager::INITIALIZING = true;
    PressBackup();
    EXPECT_EQ(Status(), "") << "the save manager only waits for the start-up";
    EXPECT_FALSE(StoredBackup().has_value() && !StoredBackup()->empty());
    // The flag is static and would outlive this test. The presses below also need it off, or they
    // would meet the start-up case again.
    Tillora::Save::SaveManager::INITIALIZING = false;

    panelGo->SetActive(false);
    PressBackup();
    EXPECT_FALSE(StoredBackup().has_value() && !StoredBackup()->empty());
    panelGo->SetActive(true);
    PressBackup();
    EXPECT_EQ(Status(), SaveBackupDebug::BackedUpText);
}

} // namespace
} // namespace Corvella::App::Modes
