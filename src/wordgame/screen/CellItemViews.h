#pragma once

// The item views a board cell carries for the features that put items on it: the seasonal collectable, the
// SKU item of in-level rewards and the daily-chase bee (the bubble gift's butterfly is in BubbleGiftItemViews.h). The
// board drives them (show, hide, fly to a target); the bee is a small view kept here until its feature's own view
// exists.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/WordGameServices.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/sku/GenericSKUItemParam.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "wordgame/screen/BubbleGiftItemViews.h"
#include "wordgame/screen/ISoundPlayer.h"
#include "wordgame/screen/WordBoardServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The seasonal quest's item on a cell as it is drawn: its picture, a counter, the trail and the arc flight to the
// counter it is collected into. Show and Hide do nothing (the controller switches the object). Every reference
// may be missing: a missing part is skipped.
class UICollectableItemView : public Engine::Behaviour {
public:
    UICollectableItemView() = default;
    UICollectableItemView(const UICollectableItemView& other);

    Engine::ObjectPtr<Engine::UI::Image> _image;
    Engine::ObjectPtr<Engine::UI::TextLabel> _counterText;
    Engine::ObjectPtr<Engine::GameObject> _trailGO;
    Engine::ObjectPtr<Effects::MoveByArcEffect> _moveEffect;

    void SetColor(const Engine::Color& color);
    // The picture keeps the image's colour at full opacity and the view starts over.
    void SetImageForItem(const std::string& sprite);
    // Only with a target: the trail shows and the item flies there, from the flight's start or else from the
    // view's own place on its cell.
    void CollectAnimation(Engine::Transform* target);
    // The trail hidden, the flight back at its start.
    void Restart();
    void SetCounterText(const std::string& text);
    void Show() {}
    void Hide() {}

    // The target of the last flight (null after Restart).
    Engine::Transform* CollectTarget() const { return collectTarget_.Get(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::Transform> collectTarget_;
};

// The seasonal quest's item on one board cell. The level plugin counts the find when the cell is revealed (so a
// level that ends at once keeps it); the collect here only presents it: the flight, the sound and the quest's
// offer of its progression video. Without the board's collectables seam (WordBoardServices) the cell never shows
// the item. Body in CellItemViews.cpp.
class UICollectableItemController : public Engine::Behaviour {
public:
    UICollectableItemController() = default;
    UICollectableItemController(const UICollectableItemController& other);

    Engine::ObjectPtr<UICollectableItemView> _view;

    // What the collect and the picture ask for; either may be null.
    void SetServices(std::shared_ptr<IBoardCollectables> collectables,
                     std::shared_ptr<Presentation::ISoundPlayer> sounds);
    // With an item: kept, its view found when missing and drawn in white with the quest's current item picture.
    // Always: not collected, shown.
    void SetupItem(std::shared_ptr<const Tillora::CollectableItem> item);
    // Only with a target, an item of id 0 or more, the object active in the scene and not collected yet: the
    // quest may offer its progression video, the item flies to the target, is collected, and the choose sound
    // plays.
    void Collect(Engine::Transform* target);
    void SetColor(const Engine::Color& color);
    // Back to full size, hidden, not collected.
    void DisableView();
    // The cell gives its item up (it moved or was lost): no item, not shown.
    void ReleaseItem();

    const std::shared_ptr<const Tillora::CollectableItem>& CollectableItem() const noexcept { return item_; }
    bool IsShown() const noexcept { return shown_; }
    bool Collected() const noexcept { return collected_; }
    UICollectableItemView* View() const { return _view.Get(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override { _view.Reset(map.Remap(_view.Get())); }

private:
    std::shared_ptr<IBoardCollectables> collectables_;
    std::shared_ptr<Presentation::ISoundPlayer> sounds_;
    std::shared_ptr<const Tillora::CollectableItem> item_;
    bool collected_ = false;
    bool shown_ = false;
};

// The SKU item of an in-level reward on a cell: its SKU cell, the jumps counter (shown for 2 s at every
// change), the arc flight to the collect target with its trail, and the shake and shrink when the item is lost.
// Every reference may be missing: a missing part is skipped. Body in CellItemViews.cpp.
class UICellSkuItemView : public Engine::Behaviour {
public:
    // How long the jumps counter shows after a change.
    static constexpr float JumpsShownSeconds = 2.0f;
    static constexpr float LoseShakeSeconds = 0.2f;
    static constexpr float LoseShakeStrength = 100.0f;
    static constexpr std::int32_t LoseShakeVibrato = 10;
    static constexpr float LoseShrinkSeconds = 0.2f;

    UICellSkuItemView() = default;
    UICellSkuItemView(const UICellSkuItemView& other);

    Engine::ObjectPtr<GenericUISkuItem> _skuItem;
    Engine::ObjectPtr<Engine::UI::TextLabel> _jumpsText;
    GenericSKUItemParamPtr _skuParams;
    // The part that moves and scales.
    Engine::ObjectPtr<Engine::GameObject> _handlerGO;
    Engine::ObjectPtr<Engine::GameObject> _trailGO;
    Engine::ObjectPtr<Effects::MoveByArcEffect> _moveEffect;

    void SetSoundPlayer(std::shared_ptr<Presentation::ISoundPlayer> sounds) { sounds_ = std::move(sounds); }

    // Only with a SKU cell: the item (with `customIconUrl`, not empty, as its picture), the counter hidden.
    void SetupSkuItem(const SkuItem& item, const std::string& customIconUrl);
    // Only with an anchor: the trail shows and the item flies there.
    void CollectAnimation(Engine::Transform* endAnchor);
    // Shows the number for 2 s; each call hides the counter 2 s after it.
    void SetupJumpsText(std::int32_t jumps);
    // The trail hidden, the flight back at its start, the item at full size.
    void Restart();
    // The invalid-word sound, a shake of 0.2 s, then the item shrinks away in 0.2 s.
    void PlayLoseItemAnimation();

    const std::optional<SkuItem>& Item() const noexcept { return item_; }
    const std::string& CustomIconUrl() const noexcept { return customIconUrl_; }
    // The anchor of the last flight (null after Restart).
    Engine::Transform* CollectTarget() const { return collectTarget_.Get(); }
    std::int32_t Jumps() const noexcept { return jumps_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Transform* Handler() const;
    void ResetHandlerScale() const;

    std::shared_ptr<Presentation::ISoundPlayer> sounds_;
    std::optional<SkuItem> item_;
    std::string customIconUrl_;
    Engine::ObjectPtr<Engine::Transform> collectTarget_;
    std::int32_t jumps_ = 0;
    Engine::Tween loseTween_;
};

// An item view that its feature fills; the board only switches it off when the cell is reused.
class CellFeatureItemController : public Engine::Behaviour {
public:
    // Marks the view disabled and hides it.
    void DisableView() {
        disabled_ = true;
        GetGameObject()->SetActive(false);
    }
    // Marks the view enabled and shows it.
    void EnableView() {
        disabled_ = false;
        GetGameObject()->SetActive(true);
    }
    bool IsDisabled() const noexcept { return disabled_; }

private:
    bool disabled_ = false;
};

// The daily chase's bee on a cell: shown while enabled; its picture, once given, applied to its image (a bee
// shown before the picture arrived stays without one).
class DailyChaseItemController : public CellFeatureItemController {
public:
    Engine::ObjectPtr<Engine::UI::Image> _itemImage;

    void SetItemImage(std::string sprite) {
        sprite_ = std::move(sprite);
        if (_itemImage && !sprite_.empty()) {
            _itemImage->SetSprite(sprite_);
        }
    }
    const std::string& ItemSprite() const noexcept { return sprite_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { _itemImage.Reset(map.Remap(_itemImage.Get())); }

private:
    std::string sprite_;
};

} // namespace Corvella::Tillora
