#pragma once

// The local save as the parts and the root's steps reach it (SaveHooksInstaller).

namespace Corvella::App {

class GameSaveHooks {
public:
    virtual ~GameSaveHooks() = default;

    // Writes the save file now (leaving, pausing, a moment a kill must not take away); nothing once the game ended.
    virtual void SaveNow() = 0;
    // Retries a failed push of the save.
    virtual void RetryPendingPush() = 0;
};

} // namespace Corvella::App
