// The moments whose save does not wait for the late frame's cool-down: a look chosen or changed on the farm is
// written at once (as a won level, a bought task, a pause and the quit are where they happen), so that a game
// killed right after it keeps it.

#include "app/PlayGame.h"

#include "framework/app/MessengerExtensions.h"
#include "player/tools/ProductMessages.h"

namespace Corvella::App {

void PlayGame::SaveAtChosenLooks() {
    // Sent once the farm has applied the look to the player.
    MessengerExtensions::Register<Tillora::VistaraChoiceSelectedMessage>(
        *context_.Messenger, *this, [](PlayGame& game, Tillora::VistaraChoiceSelectedMessage&) { game.SaveNow(); });
    MessengerExtensions::Register<Tillora::VistaraRechoiceMessage>(
        *context_.Messenger, *this, [](PlayGame& game, Tillora::VistaraRechoiceMessage&) { game.SaveNow(); });
}

} // namespace Corvella::App
