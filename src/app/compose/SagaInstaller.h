#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The saga (SagaInstaller.cpp): its level bank handed to the feature composition (the VIP level bank: its own
// settings asset, tag "SagaLevelBank", its own cache folder and the shipped pack `saga_banks/<language>` as the
// offline answer); once the features are composed, the feature handed to the level controller (the saga levels'
// bank and difficulties), the level plugins' registry (as Tillora::ISagaFeature) and every level's word game (the
// saga progress it stores a won level and its reward into); the unlock on the way back to the lobby in place of the
// stand-in row "SagaLobbyButtonUnlockAction" (it queues nothing while the lobby has no saga button).
std::unique_ptr<GameInstaller> MakeSagaInstaller();

} // namespace Corvella::App
