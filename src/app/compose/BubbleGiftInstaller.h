#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The bubble gift (BubbleGiftInstaller.cpp): the feature handed to the feature composition (the campaigns of the
// "BubbleGift" data set, its state in the player's feature states, its one-second ticker on the root's frames), the
// consumer of the store's BubbleGift payment page (a gift bought there is paid inside the purchase manager's change
// of the player, before its save), and the level plugins' IBubbleGiftFeature.
std::unique_ptr<GameInstaller> MakeBubbleGiftInstaller();

} // namespace Corvella::App
