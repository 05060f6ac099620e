/*
 * Keeps a map from SKU to the target on screen that its items fly to, and runs the target's side
 * of a flight. Enabling and disabling a target adds and removes its map entries. FlyStarted has to
 * come before OnReached, since it stores the start value that the counter then counts from and
 * saves the canvas sorting that is put back afterwards.
 */
#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// One target per SKU for the whole process; entries go when their target is disabled or destroyed.
std::unordered_map<SkuId, SKUFlyTargetUI*>& FlyTargets() {
    // Built on first use, so it does not depend on the order of static initialisation. The
    // capacity only reserves room; it is no limit.
    static std::unordered_map<SkuId, SKUFlyTargetUI*> targets = [] {
        std::unordered_map<SkuId, SKUFlyTargetUI*> map;
        map.reserve(SKUFlyTargetUI::RegistryCapacity);
        return map;
    }();
    return targets;
}

} // namespace

// The counter start, the saved sorting, the pending restore and the event's subscribers are left
// out, so a copy starts with no flight under way.
SKUFlyTargetUI::SKUFlyTargetUI(const SKUFlyTargetUI& other)
    : Behaviour(other), _skuTypes(other._skuTypes), _targetPoint(other._targetPoint),
      _targetCounter(other._targetCounter), _moveAboveAllDuringSkuFly(other._moveAboveAllDuringSkuFly),
      _changeSortingUntilLevel(other._changeSortingUntilLevel), _sortingChangeable(other._sortingChangeable),
      balances(other.balances), lastWonLevel(other.lastWonLevel) {}

void SKUFlyTargetUI::OnCloned(const Engine::CloneMap& map) {
    _targetPoint.Reset(map.Remap(_targetPoint.Get()));
    _targetCounter.Reset(map.Remap(_targetCounter.Get()));
    _sortingChangeable.Reset(map.Remap(_sortingChangeable.Get()));
}

bool SKUFlyTargetUI::TryGetTarget(SkuId sku, SKUFlyTargetUI*& target) {
    target = Find(sku);
    return target != nullptr;
}

SKUFlyTargetUI* SKUFlyTargetUI::Find(SkuId sku) {
    const auto& targets = FlyTargets();
    const auto found = targets.find(sku);
    return found == targets.end() ? nullptr : found->second;
}

void SKUFlyTargetUI::RegisterSkuType(SKUFlyTargetUI& target, SkuId sku) {
    // try_emplace leaves an existing entry alone, which is what lets the first target keep its
    // SKU.
    FlyTargets().try_emplace(sku, &target);
}

void SKUFlyTargetUI::RegisterTarget(SKUFlyTargetUI& target) {
    for (const SkuId sku : target._skuTypes) {
        RegisterSkuType(target, sku);
    }
}

void SKUFlyTargetUI::UnregisterTarget(SKUFlyTargetUI& target) {
    std::erase_if(FlyTargets(), [&target](const auto& entry) { return entry.second == &target; });
}

void SKUFlyTargetUI::OnEnable() {
    RegisterTarget(*this);
}

void SKUFlyTargetUI::OnDisable() {
    UnregisterTarget(*this);
}

void SKUFlyTargetUI::OnDestroy() {
    UnregisterTarget(*this);
    restore_.Kill();
    RestoreSorting();
}

Engine::Transform* SKUFlyTargetUI::TargetPoint() const {
    if (Engine::Transform* point = _targetPoint.Get()) {
        return point;
    }
    return GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
}

void SKUFlyTargetUI::FlyStarted(const SkuItem& item) {
    const std::int64_t balance = balances ? balances->Balance(static_cast<SkuId>(item.Sku)) : 0;
    // With a balance of 120 that already includes an arriving 20, the count starts at 100. It is
    // stored before the early return below because the counter needs it even when nothing is
    // lifted.
    _counterStartValue = balance - item.Amount;
    const std::int32_t level = lastWonLevel ? lastWonLevel() : 0;
    Engine::UI::Canvas* canvas = _sortingChangeable.Get();
    if (!_moveAboveAllDuringSkuFly || level >= _changeSortingUntilLevel || canvas == nullptr) {
        return;
    }
    // Saved only on the first lift: a second flight would otherwise record the lifted values as
    // the ones to go back to.
    if (!savedSorting_) {
        savedSorting_ = SavedSorting{canvas->OverrideSorting(), canvas->SortingLayerName(), canvas->SortingOrder()};
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(OverAllLayer);
    canvas->SetSortingOrder(OverAllOrder);
}

void SKUFlyTargetUI::OnReached(const SkuItem& item) {
    SkuReachedTarget.Raise(*this, item);
    Effects::UITextCounterEffect* counter = _targetCounter.Get();
    if (counter == nullptr) {
        RestoreSorting();
        return;
    }
    counter->SetValues(_counterStartValue, item.Amount);
    counter->Play();
    // Drops the restore of an earlier arrival, so that it cannot lower the canvas while this count
    // is still running.
    restore_.Kill();
    if (!Engine::EngineTweens::IsInstalled()) {
        RestoreSorting();
        return;
    }
    // The target may be destroyed before the delay ends, so the callback holds an object pointer
    // and tests it.
    Engine::ObjectPtr<SKUFlyTargetUI> self(this);
    restore_ = Engine::EngineTweens::Manager().DelayedCall(counter->Delay() + counter->Duration(), [self] {
        if (SKUFlyTargetUI* target = self.Get()) {
            target->RestoreSorting();
        }
    });
}

void SKUFlyTargetUI::RestoreSorting() {
    Engine::UI::Canvas* canvas = _sortingChangeable.Get();
    if (!savedSorting_ || canvas == nullptr) {
        // Forgets the saved values even when the canvas is gone, so IsLifted does not stay true.
        savedSorting_.reset();
        return;
    }
    canvas->SetOverrideSorting(savedSorting_->overrideSorting);
    canvas->SetSortingLayerName(savedSorting_->layer);
    canvas->SetSortingOrder(savedSorting_->order);
    savedSorting_.reset();
}

} // namespace Corvella::Tillora
