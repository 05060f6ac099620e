#pragma once

// The piggy bank's part of the game: with the game's debug flag, the lobby's debug console shows the current
// piggy's balance ("Piggy 300/500") over the feature the composition made, refreshed at each of its changes; the
// piggy's lobby button comes with its own screens. The break popup ("piggy_bank_break_popup") is listed with the
// game's popups, and a break's reward is then shown by the collect popup ("welcome_back_gift"), collected by itself.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakePiggyBankInstaller();

} // namespace Corvella::App
