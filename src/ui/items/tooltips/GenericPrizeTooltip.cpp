/*
 * Fills the prize tooltip, opens and closes it, and reads its contents back as text. UpdateView
 * picks the single-item view (SetSku) or the grids (SetSkuBundle); both switch oneItemGO, and
 * PresentText later checks that same object to decide which view to read. ShowTooltip only plays
 * the transition and the grid rebuild, so the contents should be in place before it opens. It also
 * arms the countdown that Update advances, and Update closes by calling ShowTooltip again, which
 * disarms it.
 */
#include "ui/items/tooltips/GenericPrizeTooltip.h"

#include "platform/engine/EngineRuntime.h"
#include "player/skus/SkusExtensions.h"

namespace Corvella::Tillora {

namespace {

void SetActive(Engine::GameObject* go, bool active) {
    if (go != nullptr) {
        go->SetActive(active);
    }
}

template <typename T> void SetActive(const Engine::ObjectPtr<T>& component, bool active) {
    if (component) {
        component->GetGameObject()->SetActive(active);
    }
}

bool Shown(const Engine::GameObject* go) {
    return go != nullptr && go->ActiveSelf();
}

} // namespace

// The countdown fields are left out, so a copy starts with no auto-close pending even when taken
// from a tooltip that is counting down.
GenericPrizeTooltip::GenericPrizeTooltip(const GenericPrizeTooltip& other)
    : Behaviour(other), ITextPresentable(other), tolltipTransitions(other.tolltipTransitions),
      rewardText(other.rewardText), iconImage(other.iconImage), skudata(other.skudata),
      controlGlobalCloseButton(other.controlGlobalCloseButton), skuGridController(other.skuGridController),
      itemGridLayoutController(other.itemGridLayoutController), oneItemGO(other.oneItemGO),
      gridRebuild(other.gridRebuild), tileImage(other.tileImage), trailController(other.trailController),
      globalCloseButton_(other.globalCloseButton_) {}

// The copied pointers still name the original's objects until each goes through the map. A new
// scene reference needs a line both here and in the copy constructor; skudata needs none here
// because it is a shared asset, not a scene object.
void GenericPrizeTooltip::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    tolltipTransitions.Reset(map.Remap(tolltipTransitions.Get()));
    rewardText.Reset(map.Remap(rewardText.Get()));
    iconImage.Reset(map.Remap(iconImage.Get()));
    skuGridController.Reset(map.Remap(skuGridController.Get()));
    itemGridLayoutController.Reset(map.Remap(itemGridLayoutController.Get()));
    oneItemGO.Reset(map.Remap(oneItemGO.Get()));
    gridRebuild.Reset(map.Remap(gridRebuild.Get()));
    tileImage.Reset(map.Remap(tileImage.Get()));
    trailController.Reset(map.Remap(trailController.Get()));
    globalCloseButton_.Reset(map.Remap(globalCloseButton_.Get()));
}

void GenericPrizeTooltip::SetGridsActive(bool active) {
    SetActive(skuGridController, active);
    SetActive(itemGridLayoutController, active);
}

// A null or empty bundle returns before anything is touched, so the previous contents stay. The
// grid rebuild is not played here: UpdateView does it afterwards, and callers coming through
// SetBundle get it from ShowTooltip.
void GenericPrizeTooltip::SetSkuBundle(const SkuBundle* bundle) {
    if (bundle == nullptr || bundle->IsEmpty()) {
        return;
    }
    SetActive(oneItemGO.Get(), false);
    if (ItemGridController* grid = skuGridController.Get()) {
        grid->Initialise();
        grid->GetGameObject()->SetActive(true);
    }
    if (ItemGridLayoutController* grid = itemGridLayoutController.Get()) {
        grid->Initialise();
        grid->GetGameObject()->SetActive(true);
    }
    for (const SkuItem& item : bundle->AsEnumerable()) {
        const auto amount = static_cast<std::int32_t>(item.Amount);
        if (ItemGridController* grid = skuGridController.Get()) {
            grid->AddItemToGrid(item, amount);
        }
        if (ItemGridLayoutController* grid = itemGridLayoutController.Get()) {
            grid->AddItemToGrid(item, amount);
        }
    }
}

void GenericPrizeTooltip::UpdateView(const SkuBundle& bundle) {
    std::optional<SkuItem> lone;
    if (bundle.Count() == 1) {
        for (const SkuItem& item : bundle.AsEnumerable()) {
            lone = item;
        }
    }
    // Only a lone Coins entry takes the single view: Coins 500 alone goes to SetSku, while Hammer
    // 2 alone, or Coins together with Hammer, goes to the grids.
    if (lone && static_cast<SkuId>(lone->Sku) == SkuId::Coins) {
        SetSku(*lone);
    } else {
        SetSkuBundle(&bundle);
    }
    if (Effects::BaseEffect* rebuild = gridRebuild.Get()) {
        rebuild->Play();
    }
}

// The icon and label are switched on first and the Tile branch then turns off what it does not
// want, so parts hidden by an earlier Tile call come back for the next SKU.
void GenericPrizeTooltip::SetSku(SkuItem item) {
    SetActive(oneItemGO.Get(), true);
    SetGridsActive(false);
    SetActive(iconImage, true);
    SetActive(rewardText, true);
    const auto sku = static_cast<SkuId>(item.Sku);
    if (sku == SkuId::Tile) {
        Presentation::TileImageController* tile = tileImage.Get();
        const auto& feature = tile != nullptr ? tile->Feature() : nullptr;
        if (tile != nullptr && feature && feature->IsInitializedAndEnabled()) {
            SetActive(iconImage, false);
            tile->GetGameObject()->SetActive(true);
            tile->SetTileId(static_cast<std::int32_t>(item.Amount));
        } else if (iconImage) {
            if (const SkuAsset* asset = skudata ? skudata->GetAsset(SkuId::Tile) : nullptr) {
                iconImage->SetSprite(asset->sprite);
            }
        }
        // The amount is a style id, not a quantity, so Tile 16 must not read as a reward of 16;
        // returning here skips the label code below.
        SetActive(rewardText, false);
        return;
    }
    if (sku == SkuId::Trail) {
        SetActive(trailController.Get(), true);
    } else if (iconImage) {
        if (const SkuAsset* asset = skudata ? skudata->GetAsset(sku) : nullptr) {
            iconImage->SetSprite(asset->sprite);
        }
    }
    if (Engine::UI::TextLabel* text = rewardText.Get()) {
        text->SetText(std::to_string(item.Amount) + (SkusExtensions::IsTimer(sku) ? "M" : ""));
    }
}

void GenericPrizeTooltip::ShowTooltip(bool show, bool autoClose, float autoCloseDelay) {
    // Dropping the request first means that a countdown from an earlier opening cannot close this
    // one, and that closing by hand cancels it.
    autoCloseRequest_ = false;
    Engine::UI::Button* button = globalCloseButton_.Get();
    if (!show) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
        if (Effects::BoolEffectVariants* transitions = tolltipTransitions.Get()) {
            transitions->Play(false);
        }
        // The button's visibility is touched only under controlGlobalCloseButton; without the flag
        // the listener still comes and goes, but the object is left as it is.
        if (button != nullptr && button->GetGameObject()->ActiveSelf() && controlGlobalCloseButton) {
            button->GetGameObject()->SetActive(false);
        }
        return;
    }
    if (Effects::BoolEffectVariants* transitions = tolltipTransitions.Get()) {
        transitions->Play(true);
    }
    if (Effects::BaseEffect* rebuild = gridRebuild.Get()) {
        rebuild->Play();
    }
    if (button != nullptr) {
        // The listener keeps an ObjectPtr instead of a raw this and checks it on the click,
        // because the button may outlive the tooltip.
        Engine::ObjectPtr<GenericPrizeTooltip> self(this);
        button->OnClick().AddListener([self] {
            if (GenericPrizeTooltip* tooltip = self.Get()) {
                tooltip->ShowTooltip(false, false, CloseDelay);
            }
        });
        if (controlGlobalCloseButton) {
            button->GetGameObject()->SetActive(true);
        }
    }
    if (autoClose) {
        autoCloseTime_ = 0;
        autoCloseDelay_ = autoCloseDelay;
        autoCloseRequest_ = true;
    }
}

void GenericPrizeTooltip::Update() {
    if (!autoCloseRequest_) {
        return;
    }
    // With a delay of 2 and frames of 0.5 s the fourth Update closes the tooltip; a delay of 0
    // closes it on the next Update. The delay passed on below has no effect when hiding.
    autoCloseTime_ += Engine::EngineRuntime::Require().DeltaTime();
    if (autoCloseDelay_ <= autoCloseTime_) {
        autoCloseTime_ = 0;
        ShowTooltip(false, false, CloseDelay);
    }
}

void GenericPrizeTooltip::SetOneItemDebug() {
    const SkuBundle bundle{SkuItem(static_cast<std::uint16_t>(SkuId::Ant), 15)};
    SetSkuBundle(&bundle);
}

void GenericPrizeTooltip::SetBundleDebug() {
    const SkuBundle bundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 15),
                           SkuItem(static_cast<std::uint16_t>(SkuId::Beetle), 5),
                           SkuItem(static_cast<std::uint16_t>(SkuId::Fireworks), 5)};
    SetSkuBundle(&bundle);
}

std::vector<std::string> GenericPrizeTooltip::PresentText() const {
    if (Shown(oneItemGO.Get())) {
        std::vector<std::string> lines;
        if (rewardText && rewardText->GetGameObject()->ActiveSelf()) {
            lines.push_back(rewardText->Text());
        }
        return lines;
    }
    std::string line;
    // Joins one item's parts with spaces and the items with " + ": parts {a, b} and then {c} give
    // "a b + c". An item without text adds no separator.
    const auto add = [&line](const std::vector<std::string>& parts) {
        std::string text;
        for (const auto& part : parts) {
            text += (text.empty() ? "" : " ") + part;
        }
        if (!text.empty()) {
            line += (line.empty() ? "" : " + ") + text;
        }
    };
    if (const ItemGridController* grid = skuGridController.Get(); grid && grid->GetGameObject()->ActiveSelf()) {
        for (const auto& item : grid->Items()) {
            if (item) {
                add(item->PresentText());
            }
        }
    }
    if (const ItemGridLayoutController* grid = itemGridLayoutController.Get();
        grid && grid->GetGameObject()->ActiveSelf()) {
        for (const auto& item : grid->Items()) {
            if (item) {
                add(item->PresentText());
            }
        }
        for (const auto& item : grid->GenericItems()) {
            if (item) {
                add(item->PresentText());
            }
        }
    }
    if (line.empty()) {
        return {};
    }
    return {line};
}

} // namespace Corvella::Tillora
