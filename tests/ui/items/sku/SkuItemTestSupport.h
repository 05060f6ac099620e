/*
 * Builds complete item views in code, so that tests can set up an item and then read back its
 * texts and which of its parts are switched on. The fixture installs the shared localization
 * first, and its two Make functions then create the object tree, add the components and wire every
 * reference by hand. Both give the view the same small picture catalog, in which a SKU's icon path
 * follows from its name. The probes take the place of feature views, and the Shown helpers answer
 * visibility questions for objects and components alike.
 */
#pragma once

// SKU item views built in code on the UI stand-in: every scene reference set, an icon of 100 x 100 at the
// centre and a counter of 60 x 40, the shared SKU catalog and an English localization.

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "backend/localization/LocalizationProvider.h"
#include "platform/ui/UITestSupport.h"
#include "player/skus/SkuTestCatalog.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/UISkuItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Only the SKUs listed here have a picture. Tests rely on the gaps too: Beetle is left out, and an
// item set to it must show nothing. Adding a SKU to this list can therefore change what a test
// proves.
inline std::shared_ptr<const SkuAssetData_SO> TestSkuAssets() {
    std::vector<SkuAsset> assets;
    for (SkuId sku : {SkuId::Coins,
                      SkuId::Hammer,
                      SkuId::Shovel,
                      SkuId::WheelOfFortune,
                      SkuId::LivesUnlimited,
                      SkuId::PreGameMagicWandUnlimited,
                      SkuId::NoAds,
                      SkuId::NoInterstitials,
                      SkuId::ExclusiveItem,
                      SkuId::SeasonalQuest,
                      SkuId::DesignPoint,
                      SkuId::CollectionMilestoneItem,
                      SkuId::Fireworks,
                      SkuId::Trail,
                      SkuId::BombH,
                      SkuId::BombV,
                      SkuId::Hose,
                      SkuId::Goose,
                      SkuId::Ant,
                      SkuId::PreGameFireworksUnlimited,
                      SkuId::AntUnlimited}) {
        // The path is built from the SKU's name, so Coins gets "icons/Coins", which the tooltip
        // tests compare against the sprite.
        assets.push_back({sku, "icons/" + std::string(GetName(sku)), ""});
    }
    return std::make_shared<const SkuAssetData_SO>(std::move(assets), nullptr);
}

// A feature icon controller's stand-in: only shown or hidden by the views.
class IconControllerProbe final : public Engine::Behaviour {};
// A feature view that takes the item's amount (the weekly bonus letter's id); it keeps the amounts handed to it.
class SkuAmountProbe final : public Engine::Behaviour, public ISkuAmountView {
public:
    void SetSkuAmount(std::int32_t amount) override { amounts.push_back(amount); }
    std::vector<std::int32_t> amounts;
};

// Base fixture for item tests. Its constructor runs before that of any derived fixture, so the
// shared localization is already in place when a derived constructor builds its views.
class SkuItemTest : public Engine::UI::Testing::UITest {
protected:
    SkuItemTest() {
        AppCatalog();
        // The provider is shared state that outlives a single test, so it is cleared before the
        // English one goes in and again in the destructor. Otherwise one test's language could
        // reach the next.
        Localization::LocalizationProvider::ResetShared();
        Localization::LocalizationProvider::SetShared(
            std::make_shared<Localization::DictionaryLocalizationProvider>(Globalization::Culture::Get("en")));
    }
    ~SkuItemTest() override { Localization::LocalizationProvider::ResetShared(); }

    // Every object made here gets a RectTransform. MakeGeneric and MakeSimple depend on that,
    // since they fetch it with GetComponent and do not check the result.
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }

    // Returns the new component and not its object; callers that need the object go through
    // GetGameObject(). The extra arguments are forwarded to AddComponent.
    template <typename T, typename... Args>
    T* ChildWith(Engine::GameObject* parent, const std::string& name, Args&&... args) {
        return Child(parent, name)->AddComponent<T>(std::forward<Args>(args)...);
    }

    // A null parent puts the item on the fixture's canvas. Everything the view refers to must be
    // set before the test's first setup call, so a new scene reference on the view needs a line
    // here as well.
    GenericUISkuItem* MakeGeneric(Engine::GameObject* parent = nullptr) {
        Engine::GameObject* root = Child(parent ? parent : canvasObject, "GenericItem");
        auto* item = root->AddComponent<GenericUISkuItem>();
        item->_skuAssetData_SO = TestSkuAssets();
        Engine::GameObject* group = Child(root, "Group");
        item->_itemGenericTransform.Reset(group->GetComponent<Engine::UI::RectTransform>());
        Engine::UI::RectTransform* pictureRect = Rect("Picture", group, {0, 0}, {100, 100});
        item->_itemTransform.Reset(pictureRect);
        // The image, its loader and _itemTransform all belong to the one Picture object, and the
        // loader is pointed at the same image as the icon reference. Moving or hiding Picture
        // affects them together.
        item->icon.Reset(pictureRect->GetGameObject()->AddComponent<Engine::UI::Image>());
        auto* loader = pictureRect->GetGameObject()->AddComponent<Presentation::ImageLoader>();
        loader->SetImage(item->icon.Get());
        item->_imageLoader.Reset(loader);
        Engine::UI::RectTransform* counterRect = Rect("Counter", group, {0, -80}, {60, 40});
        item->textPro.Reset(counterRect->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        item->_infinitySign.Reset(ChildWith<Engine::UI::Image>(group, "Infinity"));
        item->_x2_multi.Reset(Child(group, "X2"));
        item->_w_letter.Reset(Child(group, "W"));
        // Plus and the override group hang from the root, beside the group and not inside it,
        // unlike the other parts.
        item->_plusGO.Reset(Child(root, "Plus"));
        item->_tileImageController.Reset(ChildWith<Presentation::TileImageController>(group, "Tile"));
        item->_seasonalItemController.Reset(ChildWith<IconControllerProbe>(group, "Seasonal"));
        item->_designPointsSkuItemController.Reset(ChildWith<IconControllerProbe>(group, "DesignPoints"));
        item->_collectionsSkuItemController.Reset(ChildWith<IconControllerProbe>(group, "Collections"));
        // This reference gets the probe that implements ISkuAmountView, because the view passes an
        // amount to it. The three references above need only a Behaviour.
        item->_weeklyBonusSkuItemController.Reset(ChildWith<SkuAmountProbe>(group, "WeeklyLetter"));
        Engine::GameObject* overrideGroup = Child(root, "Override");
        item->_customSkuOverrideGO.Reset(overrideGroup);
        item->_customSkuOverrideText.Reset(ChildWith<Engine::UI::TextLabel>(overrideGroup, "OverrideText"));
        return item;
    }

    // Counterpart of MakeGeneric for the simpler view, with the same rule for a null parent. The
    // icon, counter, timer marker and trail sit in the Item group, while the tile, ribbon, x2 mark
    // and boxes are its siblings under the root.
    UISkuItem* MakeSimple(Engine::GameObject* parent = nullptr) {
        Engine::GameObject* root = Child(parent ? parent : canvasObject, "SimpleItem");
        auto* item = root->AddComponent<UISkuItem>();
        item->_skuAssetData_SO = TestSkuAssets();
        Engine::GameObject* group = Child(root, "Item");
        item->_skuItemGO.Reset(group);
        item->icon.Reset(ChildWith<Engine::UI::Image>(group, "Icon"));
        item->_itemTransform.Reset(item->icon->GetGameObject()->GetComponent<Engine::UI::RectTransform>());
        item->textPro.Reset(ChildWith<Engine::UI::TextLabel>(group, "Counter"));
        Engine::GameObject* tile = Child(root, "TileGroup");
        item->_tileItemGO.Reset(tile);
        item->_tileController.Reset(ChildWith<Presentation::TileImageController>(tile, "Tile"));
        item->_tileW_GO.Reset(Child(root, "W"));
        item->_unlimitedState.Reset(Child(group, "Unlimited"));
        item->_trailSkuItem.Reset(Child(group, "Trail"));
        item->_ribbonGO.Reset(Child(root, "Ribbon"));
        item->_x2_multi.Reset(Child(root, "X2"));
        Engine::GameObject* boxes = Child(root, "Boxes");
        item->_bundleBoxes.Reset(boxes->AddComponent<BundleBoxes>());
        // The boxes object is both the holder of the BundleBoxes component and the root that this
        // component shows or hides.
        item->_bundleBoxes->_rootBoxes.Reset(boxes);
        return item;
    }

    // Asks only the object itself and no parent. A part inside a hidden group can still count as
    // shown, so tests check the group separately where that matters. Null counts as not shown.
    static bool Shown(const Engine::GameObject* go) { return go && go->ActiveSelf(); }
    template <typename T> static bool Shown(const Engine::ObjectPtr<T>& component) {
        // The choice is made at compile time because a GameObject is asked directly, while a
        // component has to be asked through its object. An empty reference counts as not shown in
        // both cases.
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return component && component->ActiveSelf();
        } else {
            return component && component->GetGameObject()->ActiveSelf();
        }
    }
};

} // namespace Corvella::Tillora::Testing
