#pragma once

// The in-game tutorial strategies of the level screen, registered on the level's tutorial controller with the
// level's pieces handed in (the farm's are PlayGame::RegisterFarmTutorialStrategies). Call before the
// controller's Init.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/InGameTutorialController.h"

#include <memory>

namespace Corvella {
class IMessenger;
}

namespace Corvella::Tillora {
class WordGame;
}

namespace Corvella::App {

// WordsLevel (the first level's words) and Dictionary over the level screen `level` and its own tutorial view
// `levelView` (may be null: the words tutorial then shows nothing but still ends). `messenger` carries the
// letter selection notices.
void RegisterLevelTutorialStrategies(Story::InGameTutorialController& controller,
                                     const Story::TutorialStrategyServices& services, Tillora::WordGame& level,
                                     Story::IWordGameLockalTutorialView* levelView,
                                     std::shared_ptr<IMessenger> messenger);

} // namespace Corvella::App
