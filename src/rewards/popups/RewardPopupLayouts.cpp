/*
 * Fills the reward popups and their item parts from layout JSON. Each RegisterLayout hands the
 * loader a builder, and the builder runs for a component found in a layout, copying plain values
 * at once. References to other objects go through `later`, because the objects they name may not
 * exist until the whole tree is built. Lists with references are therefore sized first and their
 * slots filled by index afterwards. The `what` strings carry the object, component and member name
 * into error messages.
 */
#include "rewards/popups/RewardPopupLayouts.h"

#include "rewards/WeeklyBonusSkuItemController.h"

#include "rewards/popups/NonBlockingRewardPopup.h"
#include "rewards/popups/SimpleSKUGridItem.h"
#include "rewards/popups/VipRewardPopup.h"
#include "rewards/popups/WelcomeBackGiftPopup.h"

#include "player/skus/SkuId.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora::Presentation {

using namespace Effects::LayoutMembers;

// Finds the id by comparing the text with the name of each id from 1 up to but not including Max.
// The match is exact, so a difference in case alone makes it fail.
SkuId RewardPopupLayouts::Sku(const nlohmann::json& value, const std::string& what) {
    const std::string name = Engine::UI::UILayoutLoader::Text(value, what);
    for (std::uint16_t id = 1; id < static_cast<std::uint16_t>(SkuId::Max); ++id) {
        if (GetName(static_cast<SkuId>(id)) == name) {
            return static_cast<SkuId>(id);
        }
    }
    // Nothing is returned after this call, so the function relies on Fail not coming back.
    Fail(what, "'" + name + "' is no SKU");
}

namespace {

// Keeps the order and any duplicates of the JSON list. The order matters to _skuPriorities, where
// the position of a SKU is its rank. One unknown name fails the whole list instead of being
// dropped.
std::vector<SkuId> SkuList(const nlohmann::json& c, const char* key, const std::string& what) {
    std::vector<SkuId> skus;
    for (const nlohmann::json& entry : ListMember(c, key, what)) {
        skus.push_back(RewardPopupLayouts::Sku(entry, what + "." + key));
    }
    return skus;
}

// The part T at `path` below `go`, set once the tree is built.
template <typename T, typename Set>
void PathRef(Engine::GameObject& go, const nlohmann::json& path, const std::string& what, const Later& later, Set set) {
    // Ref looks a path up under a key of an object, while here the path is a bare list entry, so
    // it is wrapped in an object with the single key "path".
    const nlohmann::json holder = {{"path", path}};
    Ref<T>(go, holder, "path", what, later, std::move(set));
}

} // namespace

// Registers the parts that a reward layout can contain besides the popup component itself.
// NonBlockingRewardPopup::RegisterLayout calls it, so a caller registering that popup need not do
// so separately.
void RewardPopupLayouts::RegisterItems(Engine::UI::UILayoutLoader& loader) {
    Add<SKUFlyTargetUI>(loader, "SKUFlyTargetUI", [](SKUFlyTargetUI& target, const Members& m) {
        // Tested first so that a layout without the member keeps the component's own list, while
        // an empty list in the layout replaces it with none.
        if (Member(m.c, "_skuTypes") != nullptr) {
            target._skuTypes = SkuList(m.c, "_skuTypes", m.what);
        }
        m.Reference("_targetPoint", target._targetPoint);
    });
    Add<SimpleSKUGridItem>(loader, "SimpleSKUGridItem", [](SimpleSKUGridItem& item, const Members& m) {
        m.Flag("_disableGraphicsOnAwake", item._disableGraphicsOnAwake);
        // The game object itself is wanted here and not a component on it, so this goes through
        // Ref with a setter, unlike the component references below.
        Ref<Engine::GameObject>(m.go, m.c, "_graphicsRoot", m.what, m.later,
                                [&item](Engine::GameObject* object) { item._graphicsRoot.Reset(object); });
        m.Reference("_amountText", item._amountText);
        m.Reference("_durationText", item._durationText);
        m.Reference("_genericSkuItem", item._genericSkuItem);
        m.Reference("_flyAnimation", item._flyAnimation);
        m.Reference("_enableEffect", item._enableEffect);
        m.Reference("_moveEffect", item._moveEffect);
        m.Reference("_hideEffect", item._hideEffect);
        m.Reference("_flySystem", item._flySystem);
        // The layout spells the value as one of these names. Their order has to follow the enum's,
        // so a new value needs its name at the matching place.
        m.Enum("_triggerEndOfAnimationCallback", item._triggerEndOfAnimationCallback, {"AUTOMATICALLY", "BY_DELAY"});
        m.Number("_endAnimationCallbackDelay", item._endAnimationCallbackDelay);
        const nlohmann::json& ribbons = ListMember(m.c, "_ribbons", m.what);
        // Sized before any reference is queued, as the setters write to _ribbons[i] later.
        // Changing the list's length in between would send them to the wrong slot or past the end.
        item._ribbons.assign(ribbons.size(), {});
        for (std::size_t i = 0; i < ribbons.size(); ++i) {
            PathRef<Engine::GameObject>(m.go, ribbons[i], m.what + "._ribbons", m.later,
                                        [&item, i](Engine::GameObject* object) { item._ribbons[i].Reset(object); });
        }
        if (Member(m.c, "_amountDisplaySettings") != nullptr) {
            // The layout's list replaces the default settings as a whole; the two are not merged.
            item._amountDisplaySettings.clear();
            for (const nlohmann::json& entry : ListMember(m.c, "_amountDisplaySettings", m.what)) {
                const std::string what = m.what + "._amountDisplaySettings";
                SkuAmountDisplaySettings settings;
                IfText(entry, "_amountFormat", what, [&settings](std::string text) { settings._amountFormat = text; });
                // Settings without ForSkus keep the type's default list, so leaving the member out
                // and giving a list are different cases.
                if (Member(entry, "ForSkus") != nullptr) {
                    settings.ForSkus = SkuList(entry, "ForSkus", what);
                }
                item._amountDisplaySettings.push_back(std::move(settings));
            }
        }
    });
}

void NonBlockingRewardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                            std::function<NonBlockingRewardPopupServices()> services) {
    // The popup's templates and its own target are SimpleSKUGridItem and SKUFlyTargetUI components
    // in the layout, so their builders have to be known to the loader as well.
    RewardPopupLayouts::RegisterItems(loader);
    Popups::PopupLayouts::Register<NonBlockingRewardPopup>(
        loader, "NonBlockingRewardPopup",
        [services](NonBlockingRewardPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const Popups::PopupLayouts::Later& later) {
            // The services are asked for each time a popup is built and not once at registration,
            // so what they point to may be set up after this call. An empty function leaves the
            // popup with empty services.
            if (services) {
                popup.services = services();
            }
            const std::string what = go.Name() + ".NonBlockingRewardPopup";
            IfNumber(c, "_delayBetweenSKUShows", what, [&popup](float f) { popup._delayBetweenSKUShows = f; });
            if (Member(c, "_skuPriorities") != nullptr) {
                // Replaces the default order of Shovel, Coins, Lives completely. A default SKU
                // that the layout leaves out becomes unlisted and is ranked behind the listed
                // ones.
                popup._skuPriorities = SkuList(c, "_skuPriorities", what);
            }
            Popups::PopupLayouts::Reference(go, c, "_defaultGrid", later, popup._defaultGrid);
            Popups::PopupLayouts::Reference(go, c, "_universalSkuItemPrefab", later, popup._universalSkuItemPrefab);
            Popups::PopupLayouts::Reference(go, c, "_skuTarget", later, popup._skuTarget);
            const nlohmann::json& variants = ListMember(c, "_gridVariants", what);
            // One slot for each entry, in layout order, which ChooseGrid depends on because its
            // first match wins. The slots exist before the setters that fill Grid by index can
            // run.
            popup._gridVariants.assign(variants.size(), {});
            for (std::size_t i = 0; i < variants.size(); ++i) {
                const std::string at = what + "._gridVariants";
                for (const nlohmann::json& size : ListMember(variants[i], "SupportedCollectionSizes", at)) {
                    // Stored as int32 because ChooseGrid compares the item count in that type. A
                    // variant listing 4 and 5 serves bundles of four or five items.
                    popup._gridVariants[i].SupportedCollectionSizes.push_back(
                        static_cast<std::int32_t>(Engine::UI::UILayoutLoader::Number(size, at)));
                }
                // The index is captured by value, since i has moved on by the time the setter
                // runs. The popup is captured by reference, so it must still be alive then.
                Ref<CustomGrid>(go, variants[i], "Grid", at, later,
                                [&popup, i](CustomGrid* grid) { popup._gridVariants[i].Grid.Reset(grid); });
            }
            const nlohmann::json& anchors = ListMember(c, "_skuPositionOverrides", what);
            popup._skuPositionOverrides.assign(anchors.size(), {});
            for (std::size_t i = 0; i < anchors.size(); ++i) {
                const std::string at = what + "._skuPositionOverrides";
                // An entry without a SkuType keeps the default of its struct; a name that is no
                // SKU fails instead.
                if (const nlohmann::json* sku = Member(anchors[i], "SkuType")) {
                    popup._skuPositionOverrides[i].SkuType = RewardPopupLayouts::Sku(*sku, at);
                }
                // The SKU is known at once but the anchor arrives only with the finished tree;
                // until then OnShowing would treat the entry as having no anchor and use the grid.
                Ref<Engine::Transform>(go, anchors[i], "Transform", at, later, [&popup, i](Engine::Transform* t) {
                    popup._skuPositionOverrides[i].Transform.Reset(t);
                });
            }
            const nlohmann::json& prefabs = ListMember(c, "_skuPrefabOverrides", what);
            // Being listed here has a second effect: TemplateFor accepts the in-data's template
            // only for SKUs in this list, even where the entry's own PrefabOverride stays unset.
            popup._skuPrefabOverrides.assign(prefabs.size(), {});
            for (std::size_t i = 0; i < prefabs.size(); ++i) {
                const std::string at = what + "._skuPrefabOverrides";
                if (const nlohmann::json* sku = Member(prefabs[i], "SkuType")) {
                    popup._skuPrefabOverrides[i].SkuType = RewardPopupLayouts::Sku(*sku, at);
                }
                Ref<SimpleSKUGridItem>(
                    go, prefabs[i], "PrefabOverride", at, later,
                    [&popup, i](SimpleSKUGridItem* item) { popup._skuPrefabOverrides[i].PrefabOverride.Reset(item); });
            }
        });
}

void VipRewardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    // Registers the arc move effect along with the item, so layouts for this popup can use it
    // without a separate registration.
    Effects::EffectLayouts::RegisterArcMove(loader);
    Add<VipFlyItem>(loader, "VipFlyItem", [](VipFlyItem& item, const Members& m) {
        m.Reference("MainAnimator", item.MainAnimator);
        m.Reference("SkuIcon", item.SkuIcon);
        m.Reference("FX", item.FX);
        m.Reference("MainText", item.MainText);
        m.Reference("MultiplierText", item.MultiplierText);
        // Only the clip's length and frame rate come from the layout; each is written on its own,
        // so one can be given without the other.
        if (const nlohmann::json* clip = Member(m.c, "inClip")) {
            IfNumber(*clip, "length", m.what + ".inClip", [&item](float f) { item.inClip.length = f; });
            IfNumber(*clip, "frameRate", m.what + ".inClip", [&item](float f) { item.inClip.frameRate = f; });
        }
        // The clip joins the animator once the tree is built.
        Engine::ObjectPtr<VipFlyItem> held(&item);
        m.later([held] {
            if (held && held->MainAnimator) {
                held->MainAnimator->GetAnimator().AddState(held->inClip, VipFlyItem::InState);
            }
        });
    });
    Popups::PopupLayouts::Register<VipRewardPopup>(
        loader, "VipRewardPopup",
        [assets](VipRewardPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                 const Popups::PopupLayouts::Later& later) {
            // Every popup built by this registration shares the same asset data; the lambda's copy
            // of the pointer keeps it alive for as long as the builder exists.
            popup._skuAssetData = assets;
            Popups::PopupLayouts::Reference(go, c, "_skusPoolRoot", later, popup._skusPoolRoot);
            Popups::PopupLayouts::Reference(go, c, "_skusFlyPoolInstance", later, popup._skusFlyPoolInstance);
            IfNumber(c, "_flyAnimationEndDelay", go.Name() + ".VipRewardPopup",
                     [&popup](float f) { popup._flyAnimationEndDelay = f; });
        });
}

void WelcomeBackGiftPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                          std::function<WelcomeBackGiftPopupServices()> services) {
    // A weekly bonus letter in the grid (resources/layouts/welcome_back_gift_popup.json) draws its letter view.
    WeeklyBonusSkuItemController::RegisterLayout(loader, nullptr);
    Popups::PopupLayouts::Register<WelcomeBackGiftPopup>(
        loader, "WelcomeBackGiftPopup",
        [services](WelcomeBackGiftPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const Popups::PopupLayouts::Later& later) {
            // Asked for anew with each popup built, as for the non-blocking popup, so a later
            // change in what the function returns reaches the next popup.
            if (services) {
                popup.services = services();
            }
            const std::string what = go.Name() + ".WelcomeBackGiftPopup";
            using Popups::PopupLayouts;
            PopupLayouts::Reference(go, c, "_headerText", later, popup._headerText);
            PopupLayouts::Reference(go, c, "_bodyText", later, popup._bodyText);
            PopupLayouts::Reference(go, c, "_buttonText", later, popup._buttonText);
            PopupLayouts::Reference(go, c, "_collectButton", later, popup._collectButton);
            PopupLayouts::Reference(go, c, "_backgroundCanvasGroup", later, popup._backgroundCanvasGroup);
            PopupLayouts::Reference(go, c, "_baseCanvasGroup", later, popup._baseCanvasGroup);
            // Object hands its setter a reference, unlike Ref, whose setters take a pointer, hence
            // the address taken here.
            PopupLayouts::Object(go, c, "_collectTextGo", later,
                                 [&popup](Engine::GameObject& object) { popup._collectTextGo.Reset(&object); });
            PopupLayouts::Reference(go, c, "_coins", later, popup._coins);
            PopupLayouts::Reference(go, c, "_lives", later, popup._lives);
            PopupLayouts::Reference(go, c, "_shovels", later, popup._shovels);
            PopupLayouts::Reference(go, c, "_itemCoinBalance", later, popup._itemCoinBalance);
            PopupLayouts::Reference(go, c, "_itemLivesBalance", later, popup._itemLivesBalance);
            PopupLayouts::Reference(go, c, "_itemShovelsBalance", later, popup._itemShovelsBalance);
            PopupLayouts::Reference(go, c, "_topGridController", later, popup._topGridController);
            PopupLayouts::Reference(go, c, "_targetItemGridController", later, popup._targetItemGridController);
            // The one component reference here made through Ref and not PopupLayouts::Reference,
            // so its errors are reported under `what`.
            Ref<Engine::UI::RectTransform>(
                go, c, "_gridHandler", what, later,
                [&popup](Engine::UI::RectTransform* rect) { popup._gridHandler.Reset(rect); });
            IfText(c, "_buttonStoredString", what, [&popup](std::string key) { popup._buttonStoredString = key; });
            // These values are written only inside the setters, so the popup's own default stands
            // whenever a setter is not called.
            IfNumber(c, "_delayStartItem", what, [&popup](float f) { popup._delayStartItem = f; });
            IfNumber(c, "_goodsDuration", what, [&popup](float f) { popup._goodsDuration = f; });
            IfNumber(c, "_delayRealAmount", what, [&popup](float f) { popup._delayRealAmount = f; });
        });
}

} // namespace Corvella::Tillora::Presentation
