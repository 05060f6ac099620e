/*
 * Teaches the layout loader to build the SKU item views and their boxes from JSON. A factory adds
 * its component, applies the plain settings if it has any, and hands object references to the
 * layout readers with a setter that stores the found part in the component. The RefInto setters
 * hold the component through an ObjectPtr, so they may run after the factory has returned. Error
 * texts start from a label made of the object's name and the component type.
 */
#include "ui/items/sku/SkuItemLayouts.h"

#include "platform/ui/LayoutReaders.h"
#include "store/views/BundleBoxes.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/UISkuItem.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>

namespace Corvella::Tillora {

namespace {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::TextLabel;
using Engine::UI::UILayoutLoader;
using namespace Engine::UI::LayoutReaders;

std::string What(const GameObject& go, const char* type) {
    return go.Name() + "." + type;
}

// Also covers a field declared in a base class: for such a field Class is the base and Owner the
// component, and the assertion guarantees that the cast goes upwards. A component gone by the time
// the part is found is skipped.
template <typename T, typename Owner, typename Class, typename Member>
void RefInto(GameObject& go, const json& c, const char* key, const std::string& what, const Later& later,
             const ObjectPtr<Owner>& owner, Member Class::*member) {
    static_assert(std::is_base_of_v<Class, Owner>);
    Ref<T>(go, c, key, what, later, [owner, member](T* part) {
        if (owner) {
            (static_cast<Class&>(*owner.Get()).*member).Reset(part);
        }
    });
}

// The place in the list is the enum value, so the list has to follow the order of
// CounterPositions: "top" is entry 5 and becomes the enumerator with value 5. An enumerator
// inserted in the middle would shift the later names. An unlisted text ends in Fail, which must
// not return, as no value follows it.
GenericSKUItemParam::CounterPositions ReadPosition(const json& value, const std::string& what) {
    static constexpr std::array names{"bottom", "bottom_right", "bottom_left", "left",
                                      "right",  "top",          "top_right",   "top_left"};
    const std::string text = UILayoutLoader::Text(value, what);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) {
            return static_cast<GenericSKUItemParam::CounterPositions>(i);
        }
    }
    Fail(what, "unknown counter position '" + text + "'");
}

} // namespace

// Both item factories keep their own shared reference to the assets, so the pictures live as long
// as the registrations and the views they build share one record.
void SkuItemLayouts::Register(UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    loader.RegisterComponent("UISkuItem", [assets](GameObject& go, const json& c, const Later& later) {
        auto* item = go.AddComponent<UISkuItem>();
        item->_skuAssetData_SO = assets;
        const std::string what = What(go, "UISkuItem");
        // These callbacks capture by reference, so they depend on being run before the factory
        // returns, while the reference setters below capture by value.
        IfFlag(c, "counterWithComa", what, [&](bool v) { item->_counterWithComa = v; });
        IfFlag(c, "compactMinutes", what, [&](bool v) { item->_isMinTextResized = v; });
        IfFlag(c, "unlimitedWithoutCounter", what, [&](bool v) { item->_unlimitedWithoutCounter = v; });
        ObjectPtr<UISkuItem> p(item);
        RefInto<Image>(go, c, "icon", what, later, p, &UISkuItem::icon);
        RefInto<TextLabel>(go, c, "counter", what, later, p, &UISkuItem::textPro);
        RefInto<GameObject>(go, c, "itemGroup", what, later, p, &UISkuItem::_skuItemGO);
        RefInto<GameObject>(go, c, "tileGroup", what, later, p, &UISkuItem::_tileItemGO);
        RefInto<Presentation::TileImageController>(go, c, "tileController", what, later, p,
                                                   &UISkuItem::_tileController);
        RefInto<GameObject>(go, c, "tileDecoration", what, later, p, &UISkuItem::_tileW_GO);
        RefInto<GameObject>(go, c, "unlimited", what, later, p, &UISkuItem::_unlimitedState);
        RefInto<GameObject>(go, c, "trail", what, later, p, &UISkuItem::_trailSkuItem);
        RefInto<GameObject>(go, c, "ribbon", what, later, p, &UISkuItem::_ribbonGO);
        RefInto<GameObject>(go, c, "multiplier", what, later, p, &UISkuItem::_x2_multi);
        RefInto<BundleBoxes>(go, c, "boxes", what, later, p, &UISkuItem::_bundleBoxes);
        // The path under "icon" is read a second time, so the named object serves as both picture
        // and transform of the item. The generic item has a separate "picture" key for its
        // transform.
        RefInto<RectTransform>(go, c, "icon", what, later, p, &UISkuItem::_itemTransform);
    });
    loader.RegisterComponent("GenericUISkuItem", [assets](GameObject& go, const json& c, const Later& later) {
        auto* item = go.AddComponent<GenericUISkuItem>();
        item->_skuAssetData_SO = assets;
        const std::string what = What(go, "GenericUISkuItem");
        IfText(c, "prefix", what, [&](std::string v) { item->_prefixTextCounter = std::move(v); });
        IfFlag(c, "counterWithComa", what, [&](bool v) { item->_counterWithComa = v; });
        // The key itself turns the specific counter text on; there is no separate flag to set.
        IfText(c, "specificText", what, [&](std::string v) {
            item->_isSpecificTextCounter = true;
            item->_specificSkuTextCounter = std::move(v);
        });
        // The stored parameters are shared and read-only, so a position needs a record of its own,
        // built from the defaults with one field changed. Without the key the item keeps the
        // default record it was created with.
        if (const json* v = Member(c, "counterPosition")) {
            auto params = std::make_shared<GenericSKUItemParam>();
            params->CounterPosition = ReadPosition(*v, what + ".counterPosition");
            item->_lockalParams = params;
        }
        ObjectPtr<GenericUISkuItem> p(item);
        RefInto<Image>(go, c, "icon", what, later, p, &GenericUISkuItem::icon);
        RefInto<TextLabel>(go, c, "counter", what, later, p, &GenericUISkuItem::textPro);
        RefInto<Image>(go, c, "infinity", what, later, p, &GenericUISkuItem::_infinitySign);
        RefInto<GameObject>(go, c, "multiplier", what, later, p, &GenericUISkuItem::_x2_multi);
        RefInto<Presentation::ImageLoader>(go, c, "imageLoader", what, later, p, &GenericUISkuItem::_imageLoader);
        RefInto<Presentation::TileImageController>(go, c, "tile", what, later, p,
                                                   &GenericUISkuItem::_tileImageController);
        RefInto<GameObject>(go, c, "letterDecoration", what, later, p, &GenericUISkuItem::_w_letter);
        RefInto<GameObject>(go, c, "plus", what, later, p, &GenericUISkuItem::_plusGO);
        RefInto<RectTransform>(go, c, "picture", what, later, p, &GenericUISkuItem::_itemTransform);
        RefInto<RectTransform>(go, c, "group", what, later, p, &GenericUISkuItem::_itemGenericTransform);
        RefInto<GameObject>(go, c, "overrideGroup", what, later, p, &GenericUISkuItem::_customSkuOverrideGO);
        RefInto<TextLabel>(go, c, "overrideText", what, later, p, &GenericUISkuItem::_customSkuOverrideText);
        // The weekly bonus letter: the object's component that takes a SKU amount (the weekly bonus's letter view).
        Ref<GameObject>(go, c, "weeklyLetter", what, later, [p, what](GameObject* holder) {
            // The field holds a plain Behaviour while the amount is passed through ISkuAmountView,
            // so the component is picked by that interface; the first match wins. It has to be on
            // the holder when this runs, else the layout fails. If the item itself is gone, a
            // match still ends the search quietly.
            for (Engine::Behaviour* behaviour : holder->GetComponents<Engine::Behaviour>()) {
                if (dynamic_cast<ISkuAmountView*>(behaviour) != nullptr) {
                    if (p) {
                        p->_weeklyBonusSkuItemController.Reset(behaviour);
                    }
                    return;
                }
            }
            Fail(what + ".weeklyLetter", "no letter view at '" + holder->Name() + "'");
        });
    });
    loader.RegisterComponent("BundleBoxes", [](GameObject& go, const json& c, const Later& later) {
        auto* boxes = go.AddComponent<BundleBoxes>();
        const std::string what = What(go, "BundleBoxes");
        ObjectPtr<BundleBoxes> p(boxes);
        RefInto<GameObject>(go, c, "root", what, later, p, &BundleBoxes::_rootBoxes);
        RefInto<TextLabel>(go, c, "label", what, later, p, &BundleBoxes::_label);
        // One key with several paths, so it goes through the list reader of the effect layouts;
        // RefInto fills a single reference.
        Effects::LayoutMembers::Members{go, c, what, later}.References("boxes", boxes->_boxes);
    });
    loader.RegisterComponent("AnimatedBox", [](GameObject& go, const json& c, const Later& later) {
        auto* box = go.AddComponent<AnimatedBox>();
        const std::string what = What(go, "AnimatedBox");
        ObjectPtr<AnimatedBox> p(box);
        RefInto<Effects::BaseEffect>(go, c, "openIdle", what, later, p, &AnimatedBox::_openIdle);
        RefInto<Effects::BaseEffect>(go, c, "closeIdle", what, later, p, &AnimatedBox::_closeIdle);
        RefInto<Effects::BaseEffect>(go, c, "openAnimate", what, later, p, &AnimatedBox::_openAnimate);
    });
}

} // namespace Corvella::Tillora
