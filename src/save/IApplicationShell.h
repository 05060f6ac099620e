#pragma once

// What the save manager needs of the application shell that owns it: its private data folder and version
// code, the reloads after another save was adopted, the audio switches' reload, the low-disk-space notice, the
// notice that saves fail, the sign-in conflict state, and the built-in save without tutorials.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora::Save {

class IApplicationShell {
public:
    virtual ~IApplicationShell() = default;
    // The application's private files folder.
    virtual std::filesystem::path PrivateDataPath() const = 0;
    // The version code without its patch part.
    virtual std::int32_t VersionCodeNoPatch() const = 0;
    // Re-initialises the shell's objects (which re-initialises the save manager and lets the player register
    // and load again) and reloads the farm.
    virtual void ReinitObjects() = 0;
    virtual void ReloadVistara() = 0;
    // The audio controller reads its sound and music switches again.
    virtual void ReloadAudioSwitches() = 0;
    // Raises the placement of that name ("OutOfDiskSpace").
    virtual void InvokePlacement(std::string_view placement) = 0;
    // No save can be written (for another reason than a full disk): tells the player, on screen, that their
    // progress is not being saved. Called once a run; the game goes on.
    virtual void ReportSavesFailing() = 0;
    // False while a sign-in has brought a cloud record whose conflict with the local save is not settled.
    virtual bool IsSignInConflictSettled() const = 0;
    // The built-in text resource of that name; none when it does not exist.
    virtual std::optional<std::string> LoadTextResource(std::string_view name) = 0;
    // Loads the first scene, which starts the game afresh (nothing when the application is not running).
    virtual void LoadInitScene() = 0;
};

} // namespace Corvella::Tillora::Save
