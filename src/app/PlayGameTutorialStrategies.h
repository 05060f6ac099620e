#pragma once

// The in-game tutorial strategies of the level screen, registered on the level's tutorial controller with the
// level's pieces handed in (the farm's are compose/FarmTutorialsInstaller's). Call before the
// controller's Init.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/InGameTutorialController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella {
class IMessenger;
}

namespace Corvella::Tillora {
class WordGame;
}

namespace Corvella::App {

// WordsLevel (the first level's words), ChangeTileInGame and Dictionary over the level screen `level` and its
// own tutorial view `levelView` (may be null: the words tutorial then shows nothing but still ends).
// `messenger` carries the letter selection notices; `tutorials` records the tile-change tutorial as watched
// (none: it is not recorded). The tile-change tutorial's text and pointer are drawn under the level's root.
// The dictionary tutorial shows the tutorial popup through `dictionaryPopups` (none: it ends as it starts and
// stays required).
void RegisterLevelTutorialStrategies(Story::InGameTutorialController& controller,
                                     const Story::TutorialStrategyServices& services, Tillora::WordGame& level,
                                     Story::IWordGameLockalTutorialView* levelView,
                                     std::shared_ptr<IMessenger> messenger,
                                     std::function<Story::ITutorialController*()> tutorials = {},
                                     std::shared_ptr<Story::ITutorialPopupShower> dictionaryPopups = nullptr);

// Registers `strategy` on `controller` with the services, its texts and the tutorial's sorting.
template <typename T>
void AddTutorialStrategy(Story::InGameTutorialController& controller, const Story::TutorialStrategyServices& services,
                         std::shared_ptr<T> strategy, std::vector<std::string> texts = {}) {
    strategy->SetServices(services);
    strategy->SetTutorialsTextList(std::move(texts));
    strategy->SetUISortingData({{.ObjectName = "tutorial", .sortingLayerName = "Tutorial", .layer = 10}});
    strategy->disappearEffectTime = 0.3f;
    controller.Register(std::move(strategy));
}

} // namespace Corvella::App
