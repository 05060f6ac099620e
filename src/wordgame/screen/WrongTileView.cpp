/*
 * Forwards text and visibility to the two referenced objects through null-tolerant helpers.
 */
#include "wordgame/screen/WrongTileView.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

void WrongTileView::SetText(const std::string& text) {
    Widgets::UISafeTool::SetText(wrongText.Get(), text);
}

void WrongTileView::SetView(bool show) {
    Widgets::UISafeTool::SetSceneItemActive(wrongTileRoot.Get(), show);
}

// Copying carries over the template's references; remapping points them at the clone's own
// objects, so tiles change independently.
void WrongTileView::OnCloned(const Engine::CloneMap& map) {
    wrongTileRoot.Reset(map.Remap(wrongTileRoot.Get()));
    wrongText.Reset(map.Remap(wrongText.Get()));
}

} // namespace Corvella::Tillora::Presentation
