#pragma once

// A challenge's reward drawn as a picture: the item's icon with its value ("30", "x2", the infinity sign of a
// timed item), or the chest for two items or more, or nothing (ChallengeRewardFace decides). The value and the
// infinity sign are read from a generic SKU view the item fills and keeps hidden; the icon shows the SKU asset's
// picture (the icon table's labelled coloured shape), except for a tile, whose picture stays its own.
//
// Layout components, registered under the challenge center's own names so that the SKU views of the store and
// the reward popups keep theirs: "ChallengeRewardItem" (paths _iconGroup, _chest (objects), _icon (image),
// _infinity (object), _valueText (label), _skuView (a ChallengeSkuView); all optional) and "ChallengeSkuView" (a
// GenericUISkuItem over the challenge center's SKU pictures: paths icon, counter, infinity).
//
// Main thread only.

#include "challenges/center/views/ChallengeRewardFace.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuBundle.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <memory>

namespace Corvella::Tillora {

class ChallengeRewardItem : public Engine::Behaviour {
public:
    ChallengeRewardItem() = default;
    ChallengeRewardItem(const ChallengeRewardItem& other);

    Engine::ObjectPtr<Engine::GameObject> _iconGroup;
    Engine::ObjectPtr<Engine::GameObject> _chest;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Engine::GameObject> _infinity;
    Engine::ObjectPtr<Engine::UI::TextLabel> _valueText;
    Engine::ObjectPtr<GenericUISkuItem> _skuView;
    std::shared_ptr<const SkuAssetData_SO> _assets;

    // Shows the bundle (none or empty: nothing); nothing changes without SKU pictures.
    void SetSkuBundle(const SkuBundle* bundle);
    // What it shows now.
    const ChallengeRewardFace& Face() const noexcept { return face_; }

    // `assets`: the SKU pictures of the item and its SKU view (none: the item shows nothing).
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ChallengeRewardFace face_;
};

} // namespace Corvella::Tillora
