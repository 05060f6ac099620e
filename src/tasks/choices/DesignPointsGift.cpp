/*
 * Makes milestone markers from a template, places them along the bar and destroys them again.
 * Create files each marker under its percent, or in a side list when that percent is taken, so
 * ResetGifts can reach both kinds. Enabling the component runs that reset, so markers have to be
 * created after it.
 */
#include "tasks/choices/DesignPointsGift.h"

namespace Corvella::Tillora {

// The table and side list are left out, so a copy never destroys the markers of its source.
DesignPointsGift::DesignPointsGift(const DesignPointsGift& other)
    : Engine::Behaviour(other), _parent(other._parent), _prefab(other._prefab) {}

void DesignPointsGift::OnEnable() {
    // A new showing starts a new table; markers of an earlier one are removed first, so a kept popup does not
    // leave them on the bar.
    ResetGifts();
}

DesignPointsGiftView* DesignPointsGift::Create(std::int32_t percents, std::int32_t neededPoints,
                                               ProgressGiftState state) {
    if (!_prefab || !_parent) {
        return nullptr;
    }
    DesignPointsGiftView* gift = Engine::GameObject::Instantiate(*_prefab, _parent->GetGameObject());
    if (gift == nullptr) {
        return nullptr;
    }
    gift->GetGameObject()->SetActive(true);
    gift_.Reset(gift);
    // Activation comes first because SetPositionX does nothing until the marker's Awake has stored
    // its transform. On a bar 400 wide, 25 percent gives x = 100.
    gift->SetPositionX(_parent->GetRect().width / 100.0f * static_cast<float>(percents));
    gift->SetPoints(neededPoints);
    gift->SetState(state);
    if (!gifts_.try_emplace(percents, gift).second) {
        untracked_.emplace_back(gift);
    }
    return gift;
}

void DesignPointsGift::ResetGifts() {
    for (auto& [percents, gift] : gifts_) {
        if (gift) {
            Engine::Object::DestroyImmediate(gift->GetGameObject());
        }
    }
    gifts_.clear();
    for (auto& gift : untracked_) {
        if (gift) {
            Engine::Object::DestroyImmediate(gift->GetGameObject());
        }
    }
    untracked_.clear();
}

void DesignPointsGift::SetGiftsActiveState(bool active) {
    for (auto& [percents, gift] : gifts_) {
        if (gift) {
            gift->SetActiveState(active);
        }
    }
}

// The copy constructor took the source's pointers; they are exchanged here for the clone's own.
void DesignPointsGift::OnCloned(const Engine::CloneMap& map) {
    _parent.Reset(map.Remap(_parent.Get()));
    _prefab.Reset(map.Remap(_prefab.Get()));
}

} // namespace Corvella::Tillora
