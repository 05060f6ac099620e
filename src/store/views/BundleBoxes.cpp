#include "store/views/BundleBoxes.h"

namespace Corvella::Tillora {

void BundleBoxes::OnCloned(const Engine::CloneMap& map) {
    _boxRoot.Reset(map.Remap(_boxRoot.Get()));
    _label.Reset(map.Remap(_label.Get()));
    for (Box& box : _boxes) {
        box.root.Reset(map.Remap(box.root.Get()));
        box.idleEffect.Reset(map.Remap(box.idleEffect.Get()));
        box.openEffect.Reset(map.Remap(box.openEffect.Get()));
    }
}

BundleBoxes::Box* BundleBoxes::DefaultBox() {
    return DefaultRarity < _boxes.size() ? &_boxes[DefaultRarity] : nullptr;
}

void BundleBoxes::ShowOnly(std::size_t rarity) {
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i].root) {
            _boxes[i].root->SetActive(i == rarity);
        }
    }
}

void BundleBoxes::Label() {
    if (_label) {
        _label->SetText(opened_ ? "Box (open)" : "Box");
    }
}

void BundleBoxes::HideBox() {
    opened_ = false;
    if (_boxRoot) {
        _boxRoot->SetActive(false);
    }
}

void BundleBoxes::ShowDefaultBox() {
    opened_ = false;
    if (_boxRoot) {
        _boxRoot->SetActive(true);
    }
    ShowOnly(DefaultRarity);
    Label();
    if (Box* box = DefaultBox(); box && box->idleEffect) {
        box->idleEffect->Play();
    }
}

void BundleBoxes::PlayDefaultBox() {
    opened_ = true;
    if (_boxRoot) {
        _boxRoot->SetActive(true);
    }
    ShowOnly(DefaultRarity);
    Label();
    if (Box* box = DefaultBox(); box && box->openEffect) {
        box->openEffect->Play();
    }
}

bool BundleBoxes::IsShown() const {
    const Engine::GameObject* root = _boxRoot ? _boxRoot.Get() : GetGameObject();
    return root && root->ActiveInHierarchy();
}

std::vector<std::string> BundleBoxes::PresentText() const {
    if (!IsShown()) {
        return {};
    }
    return {opened_ ? "Box (open)" : "Box"};
}

} // namespace Corvella::Tillora
