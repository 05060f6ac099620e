/*
 * Puts one message into a popup's Window/Message label at each showing, and registers the class
 * with the layout loader under its own name.
 */
#include "challenges/collections/views/CollectebleMessagePopup.h"

#include "challenges/collections/views/CollectionsViewParts.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

void CollectebleMessagePopup::OnShowing(std::shared_ptr<PuzzleCollecteblePopupData> inData,
                                        std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Written at every showing, after the base has handled it, so a popup shown again does not
    // keep its earlier message.
    CollectionsViewParts::SetText(GetGameObject(), "Window/Message",
                                  inData ? inData->Message : std::string(PuzzleCollecteblePopupData::DefaultMessage));
}

void CollectebleMessagePopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    // The setup callback is empty because the message comes with the in-data, not from the layout.
    Popups::PopupLayouts::Register<CollectebleMessagePopup>(loader, "CollectebleMessagePopup",
                                                            [](CollectebleMessagePopup&, Engine::GameObject&,
                                                               const nlohmann::json&,
                                                               const Popups::PopupLayouts::Later&) {});
}

} // namespace Corvella::Tillora
