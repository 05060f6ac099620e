#pragma once

// One item of a three-parted promotion's offer panel: the SKU's picture and its count ("x3"), a timer SKU's time in
// its unlimited look, or a letter tile for a Tile item (no count). The panels make one from their template per item
// they show (ThreePartedPromotionPanelView::SetBundle) and give it the look record their layout holds for the SKU
// (`SetStartParams`). The picture is the SKU's picture key of the SKU picture table (`_skuAssetData`, else the
// table `SkuPictures()` gives, which the game's composition sets to the shipped table); the window draws the key as
// the table's labelled coloured shape. Each setup rebuilds the grid's layout 0.05 s later, once the new items have
// their sizes. The text front end reads it as "<SKU name> <count>" ("Coins x2500", "LivesUnlimited 1h", "Tile 12",
// "WheelOfFortune").
//
// Layout component "ThreePartedPromotionPanelItemView": paths `_countText` (a label), `_iconImage` (an image),
// `_grid` (the rectangle laid out again), `_regularState`, `_unlimitedState`, `_unlimitedTimeText` (a label),
// `_tileItemGO`, `_skuItemGO` and `_tileController` (a TileImageController); each optional. Main thread only.

#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/TileImageController.h"
#include "ui/items/sku/GenericSKUItemParam.h"

#include "player/skus/SkuId.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ThreePartedPromotionPanelItemView : public Engine::UI::UIBehaviour, public Engine::UI::ITextPresentable {
public:
    // How long after a setup the grid is laid out again.
    static constexpr float GridRebuildDelaySeconds = 0.05f;

    ThreePartedPromotionPanelItemView() = default;
    ThreePartedPromotionPanelItemView(const ThreePartedPromotionPanelItemView& other);
    ~ThreePartedPromotionPanelItemView() override = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _countText;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    std::shared_ptr<const SkuAssetData_SO> _skuAssetData;
    Engine::ObjectPtr<Engine::UI::RectTransform> _grid;
    Engine::ObjectPtr<Engine::GameObject> _regularState;
    Engine::ObjectPtr<Engine::GameObject> _unlimitedState;
    Engine::ObjectPtr<Engine::UI::TextLabel> _unlimitedTimeText;
    SkuId current_sku = SkuId::None;
    Engine::ObjectPtr<Engine::GameObject> _tileItemGO;
    Engine::ObjectPtr<Engine::GameObject> _skuItemGO;
    Engine::ObjectPtr<Presentation::TileImageController> _tileController;

    // Shows `amount` of `sku`; a Tile's amount is the tile's id, a timer SKU's its minutes.
    void Setup(SkuId sku, std::int64_t amount);
    // Applies the look record (none: the layout's own look): the count's size, colour and whether it shows, and the
    // scale of a picture drawn without a count.
    void SetStartParams(const GenericSKUItemParamPtr& params);

    std::int64_t Amount() const noexcept { return amount_; }
    // The time text of the timer SKUs (minutes given as seconds); none: "<seconds>s".
    static std::function<std::string(std::chrono::seconds)>& TimerText();
    // The SKU picture table used when the item has none of its own; none: no picture.
    static std::function<std::shared_ptr<const SkuAssetData_SO>()>& SkuPictures();

    std::vector<std::string> PresentText() const override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void RebuildGridLater();
    bool WithoutCount() const;

    std::int64_t amount_ = 0;
    Engine::Coroutine rebuild_;
};

} // namespace Corvella::Tillora
