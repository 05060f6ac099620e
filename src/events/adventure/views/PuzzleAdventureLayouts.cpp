/*
 * Registers the adventure's popup components with one layout loader. The tutorial popup is bound
 * here, with its one button reference; the others bring their own RegisterLayout, and the one of
 * PuzzleAdventurePopup also registers the palette, offered piece and cover components.
 */
#include "events/adventure/views/PuzzleAdventureLayouts.h"

#include "events/adventure/views/PuzzleAdventureCollectionCongratsPopup.h"
#include "events/adventure/views/PuzzleAdventureCompletionPopups.h"
#include "events/adventure/views/PuzzleAdventurePopup.h"
#include "events/adventure/views/PuzzleAdventureTutorialPopup.h"
#include "events/adventure/views/PuzzleCollectionView.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

void PuzzleAdventureLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    PopupLayouts::Register<PuzzleAdventureTutorialPopup>(loader, "PuzzleAdventureTutorialPopup",
                                                         [](PuzzleAdventureTutorialPopup& popup, Engine::GameObject& go,
                                                            const nlohmann::json& c, const PopupLayouts::Later& later) {
                                                             // Reference gets the JSON key, the later hook and
                                                             // the field to fill, so the string has to match the
                                                             // key used in the layout file.
                                                             PopupLayouts::Reference(go, c, "_backgroundButton", later,
                                                                                     popup._backgroundButton);
                                                         });
    PuzzleAdventurePopup::RegisterLayout(loader);
    PuzzleAdventureCongratulationsPopup::RegisterLayout(loader);
    PuzzleAdventureRewardPopup::RegisterLayout(loader);
    PuzzleAdventureCollectionCongratsPopup::RegisterLayout(loader);
    PuzzleCollectionView::RegisterLayout(loader);
}

} // namespace Corvella::Tillora::Presentation
