#pragma once

// The stamp card's part of the game: the popup `stamp_card_popup` (resources/layouts/stamp_card_popup.json), the
// "StampCardAction" row (the "AppLoaded" listener) over the feature the
// composition made, and the stamp cards of the store's reward actions (`Tillora::IStampCardFeature`, registered with
// the root): a presented bundle that holds stamps queues the stamp card popup with their count while the feature
// has a card. The game is saved at once after a card's reward is granted. The store's card panel reads the feature
// and runs a slot's rewarded video through the ads feature's video action (StampCardPanelEnvironment).

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeStampCardInstaller();

} // namespace Corvella::App
