#pragma once

// One row of the invite-gifts popup: the gift's reward (one or two SKU items, or a chest with a tooltip for
// more), its description and a collect button. Collecting a gift the feature accepts presents the reward and
// plays the coin and completion effects, then the row reports that it is complete; a refused gift leaves the
// row as it was, with its button usable again. Main thread only.

#include "account/Gift.h"
#include "framework/core/Event.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/grid/IPrizeTooltip.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class GiftFriendItem : public Engine::Behaviour {
public:
    GiftFriendItem() = default;
    GiftFriendItem(const GiftFriendItem& other);

    // Scene references.
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descritionText;
    Engine::ObjectPtr<Effects::BaseEffect> _itemCoinEffect;
    std::vector<Engine::ObjectPtr<Effects::MoveByArcEffect>> _itemCoinsSetupList;
    Engine::ObjectPtr<Engine::GameObject> _space;
    Engine::ObjectPtr<GenericUISkuItem> _first;
    Engine::ObjectPtr<GenericUISkuItem> _second;
    Engine::ObjectPtr<Engine::UI::Button> _chest;
    // A component implementing IPrizeTooltip.
    Engine::ObjectPtr<Engine::Behaviour> _boxBundleTooltip;
    Engine::ObjectPtr<Effects::BaseEffect> onCompleteEffect;
    // Set by the owner: where the reward action runs at once.
    std::shared_ptr<PlacementCollection> placements;

    Event<GiftFriendItem&>& OnComplete() noexcept { return onComplete_; }
    Event<Gift&>& OnStart() noexcept { return onStart_; }

    void SetupItem(std::shared_ptr<Gift> gift, const std::string& icon);
    // The end anchor of the coins' arc moves.
    void CoinSetup(Engine::Transform* endAnchor);
    // The list the row sits in: its vertical layout and its size fitter.
    void SetItemState(Engine::GameObject* content);
    void OnCollect();
    void OnCompleteCollect(GiftFriendItem& item);
    void ShowTooltip();

    const std::shared_ptr<Gift>& BonusData() const noexcept { return _bonusData; }
    bool Animate() const noexcept { return animate; }
    // The gift's text, localized by its key when one is set.
    static std::string GiftText(const Gift& gift);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    IPrizeTooltip* Tooltip() const;

    std::shared_ptr<Gift> _bonusData;
    Engine::ObjectPtr<Engine::UI::VerticalLayoutGroup> _scrollVeiwLayoutGroup;
    Engine::ObjectPtr<Engine::UI::ContentSizeFitter> _scrollVeiwSizeFitter;
    bool animate = false;
    Event<GiftFriendItem&> onComplete_;
    Event<Gift&> onStart_;
};

} // namespace Corvella::Tillora
