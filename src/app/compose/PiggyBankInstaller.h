#pragma once

// The piggy bank's part of the game: the break popup ("piggy_bank_break_popup") and the piggy popup
// ("piggy_bank2_popup") are listed with the game's popups, a break's reward is then shown by the collect popup
// ("welcome_back_gift"), collected by itself, and the piggy's screens get the feature, the store, the placements
// and the in-app messages of the composition. With the game configuration's "piggy_bank_screens" on, the lobby
// shows the piggy's button ("Piggy 1,200/2,000"), the level-completed popup's button counts the won level's coins
// when the piggy's record asks for it ("eol_button_enabled"; fitted through IPiggyButtons), "BackToLobby" counts a
// level's coins on it and brings the popup of a piggy that became full (when its record asks), and the intro popup
// waits at the start and the lobby. Those popups wait for a quiet lobby: the lobby's story gate (LobbyStoryRunning),
// no full-screen ad presented and no other popup or tutorial open. The shipped configuration turns the screens on,
// with the intro shown once ("intro_enabled"), the end-of-level button and the full piggy's popup on return. With
// the game's debug flag, the lobby's debug console shows the current piggy's balance ("Piggy 300/500"), refreshed at
// each change.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakePiggyBankInstaller();

} // namespace Corvella::App
