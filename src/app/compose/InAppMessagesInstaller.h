#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The in-app messages' popup (InAppMessagesInstaller.cpp), handed to the composed in-app messages feature once the
// features are composed: a message shows in the message popup (`inappMessage`, 45) with its header, body and
// button texts translated (a key without a text shows as itself), and its action ends when the popup has closed.
// Without a popup manager nothing shows and the action ends at once. Registers nothing with the root.
std::unique_ptr<GameInstaller> MakeInAppMessagesInstaller();

} // namespace Corvella::App
