#pragma once

// The debug console of test builds ("--debug") on the lobby: a "Debug" button that opens and closes its panel,
// and the panel's save tools (Modes::SaveBackupDebug: "Back up save", "Restore backup" and a status line). It is
// a part of the lobby, so that it shows only while the lobby does: a restore replaces the player's state and
// rebuilds the farm, which a level on screen would not follow.

#include "app/modes/SaveBackupDebug.h"

#include "platform/engine/GameObject.h"

namespace Corvella::App {

struct GameDebugConsole {
    static constexpr const char* ToggleText = "Debug";
    static constexpr const char* BackupText = "Back up save";
    static constexpr const char* RestoreText = "Restore backup";

    // Builds the console under `parent` (the panel closed); its save tools.
    static Modes::SaveBackupDebug* Build(Engine::GameObject& parent, Modes::SaveBackupDebugServices services);
};

} // namespace Corvella::App
