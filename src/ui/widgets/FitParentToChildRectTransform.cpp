/*
 * Copies a child rectangle's size to its parent and asks for a new layout of the parent. Awake
 * fills in references left empty, and ForceRebuild does nothing while either is still null.
 */
#include "ui/widgets/FitParentToChildRectTransform.h"

#include "platform/ui/LayoutUtility.h"

namespace Corvella::Widgets {

void FitParentToChildRectTransform::Awake() {
    if (_childRectTransform.Get() == nullptr) {
        _childRectTransform.Reset(RectT());
    }
    // Comes after the child is settled, because the default parent is looked up from the child,
    // which may itself be an assigned one.
    if (_parentRectTransform.Get() == nullptr && _childRectTransform.Get() != nullptr) {
        _parentRectTransform.Reset(_childRectTransform->ParentRect());
    }
}

void FitParentToChildRectTransform::ForceRebuild() {
    Engine::UI::RectTransform* parent = _parentRectTransform.Get();
    Engine::UI::RectTransform* child = _childRectTransform.Get();
    if (parent == nullptr || child == nullptr) {
        return;
    }
    parent->SetSizeDelta(child->GetRect().Size());
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void FitParentToChildRectTransform::OnCloned(const Engine::CloneMap& map) {
    _parentRectTransform.Reset(map.Remap(_parentRectTransform.Get()));
    _childRectTransform.Reset(map.Remap(_childRectTransform.Get()));
}

} // namespace Corvella::Widgets
