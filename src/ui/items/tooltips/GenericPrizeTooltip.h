#pragma once

// The tooltip that shows what a chest, bundle or prize holds: a lone coin amount as the single-item view
// (icon and amount), anything else as item grids. It opens and closes through a two-way effect, can close
// itself after a delay (counted per frame) and can drive a full-screen close button, whose listeners it adds
// on every open and removes on close. The letter tile shows as a tile preview while the tile-style feature
// is on (its amount is the style id), the trail with its preview; timer amounts are minutes ("30M").
//
// Layout component "GenericPrizeTooltip": paths tolltipTransitions (BoolEffectVariants), rewardText (label),
// iconImage (image), globalCloseButton (button), skuGridController (ItemGridController),
// itemGridLayoutController (ItemGridLayoutController), oneItemGO, trailController (objects), gridRebuild
// (effect), tileImage (TileImageController); flag controlGlobalCloseButton. All optional.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"
#include "ui/effects/BoolEffectVariants.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/TileImageController.h"
#include "ui/items/grid/IPrizeTooltip.h"
#include "ui/items/rewards/ItemGridController.h"
#include "ui/items/rewards/ItemGridLayoutController.h"

#include <memory>

namespace Corvella::Tillora {

class GenericPrizeTooltip : public Engine::Behaviour, public Engine::UI::ITextPresentable, public IPrizeTooltip {
public:
    static constexpr float CloseDelay = 2.0f;

    GenericPrizeTooltip() = default;
    GenericPrizeTooltip(const GenericPrizeTooltip& other);

    Engine::ObjectPtr<Effects::BoolEffectVariants> tolltipTransitions;
    Engine::ObjectPtr<Engine::UI::TextLabel> rewardText;
    Engine::ObjectPtr<Engine::UI::Image> iconImage;
    std::shared_ptr<const SkuAssetData_SO> skudata;
    bool controlGlobalCloseButton = false;
    Engine::ObjectPtr<ItemGridController> skuGridController;
    Engine::ObjectPtr<ItemGridLayoutController> itemGridLayoutController;
    Engine::ObjectPtr<Engine::GameObject> oneItemGO;
    Engine::ObjectPtr<Effects::BaseEffect> gridRebuild;
    Engine::ObjectPtr<Presentation::TileImageController> tileImage;
    Engine::ObjectPtr<Engine::GameObject> trailController;

    Engine::UI::Button* GlobalCloseButton() const { return globalCloseButton_.Get(); }
    void SetGlobalCloseButton(Engine::UI::Button* button) { globalCloseButton_.Reset(button); }

    void SetSkuBundle(const SkuBundle* bundle);
    void UpdateView(const SkuBundle& bundle);
    void SetSku(SkuItem item);
    void ShowTooltip(bool show, bool autoClose, float autoCloseDelay);

    // IPrizeTooltip (the invite-gift row's chest): the bundle listed, then the tooltip opened.
    void SetBundle(const SkuBundle& bundle) override { SetSkuBundle(&bundle); }
    void ShowTooltip(bool autoClose, float delay) override { ShowTooltip(true, autoClose, delay); }
    void SetOneItemDebug();
    void SetBundleDebug();

    bool IsAutoClosePending() const noexcept { return autoCloseRequest_; }

    // The single item's amount, or the grids' items joined by " + ".
    std::vector<std::string> PresentText() const override;

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetGridsActive(bool active);

    Engine::ObjectPtr<Engine::UI::Button> globalCloseButton_;
    bool autoCloseRequest_ = false;
    float autoCloseTime_ = 0;
    float autoCloseDelay_ = 0;
};

} // namespace Corvella::Tillora
