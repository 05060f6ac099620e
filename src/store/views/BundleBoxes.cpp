/*
 * Shows or hides the boxes' root, passes the animation on to the box of the given rarity, and
 * remembers in `opened_` which text to present.
 */
#include "store/views/BundleBoxes.h"

namespace Corvella::Tillora {

void BundleBoxes::OnCloned(const Engine::CloneMap& map) {
    _rootBoxes.Reset(map.Remap(_rootBoxes.Get()));
    _label.Reset(map.Remap(_label.Get()));
    for (auto& box : _boxes) {
        box.Reset(map.Remap(box.Get()));
    }
}

void BundleBoxes::SetBoxAnimationByRarity(std::int32_t rarityIndex, bool opened, bool forced) {
    opened_ = opened;
    if (_rootBoxes) {
        _rootBoxes->SetActive(true);
    }
    if (_label) {
        _label->SetText(opened_ ? "Box (open)" : "Box");
    }
    if (rarityIndex < 0 || static_cast<std::size_t>(rarityIndex) >= _boxes.size()) {
        return;
    }
    if (AnimatedBox* box = _boxes[static_cast<std::size_t>(rarityIndex)].Get()) {
        box->PlayBoxAnimation(opened, forced);
    }
}

void BundleBoxes::HideBox() {
    opened_ = false;
    if (_rootBoxes) {
        _rootBoxes->SetActive(false);
    }
}

bool BundleBoxes::IsShown() const {
    // Without a root, the component's own object decides; an inactive parent also counts as
    // hidden.
    const Engine::GameObject* root = _rootBoxes ? _rootBoxes.Get() : GetGameObject();
    return root && root->ActiveInHierarchy();
}

std::vector<std::string> BundleBoxes::PresentText() const {
    if (!IsShown()) {
        return {};
    }
    return {opened_ ? "Box (open)" : "Box"};
}

} // namespace Corvella::Tillora
