/*
 * Fills one booster mark, resetting the icon on each call so that a reused view does not keep
 * showing the previous one.
 */
#include "store/badges/UIBadgeBoosterItemView.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

void UIBadgeBoosterItemView::OnCloned(const Engine::CloneMap& map) {
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
}

void UIBadgeBoosterItemView::SetData(const std::string& description, const std::optional<std::string>& texture,
                                     bool overrideTextureAsNull) {
    UISafeTool::SetSceneItemActive(_iconImage.Get(), false);
    UISafeTool::SetText(_descriptionText.Get(), description);
    // With neither a texture nor the override, the icon stays hidden and its old sprite is left
    // untouched. With the override alone, it is shown with an empty sprite name.
    if (texture || overrideTextureAsNull) {
        UISafeTool::SetSceneItemActive(_iconImage.Get(), true);
        UISafeTool::SetImageSprite(_iconImage.Get(), texture.value_or(std::string()));
    }
}

} // namespace Corvella::Tillora
