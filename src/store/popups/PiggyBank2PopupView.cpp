/*
 * Puts the piggy's texts, price, reward cells and coin count on the layout's objects and joins two
 * buttons into one buy event. The popup calls one of the two price setters, then Initialize, which
 * sets the state texts, wires the buttons and fills the cells, and then SetCoins. The price
 * setters share their labels, so each one also shows or hides what the other may have changed. The
 * references, text keys and cell list come from the layout component registered at the end.
 */
#include "store/popups/PiggyBank2PopupView.h"
#include "ui/widgets/UISafeTool.h"

#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/SkuCounterText.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Switches the whole game object that carries the component; a null reference is skipped, so a
// layout can leave the part out.
template <typename T> void ShowComponent(const Engine::ObjectPtr<T>& component, bool shown) {
    if (T* held = component.Get()) {
        held->GetGameObject()->SetActive(shown);
    }
}

} // namespace

void PiggyBank2PopupView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    // A reference missing from these lists would go on pointing at the source's objects after
    // cloning, so a new label or object member has to be added here as well as in RegisterLayout.
    for (auto* label : {&_headerDescription, &_description, &_ctaButtonText, &_ctaTextPriceOld, &_ctaTextPriceCurrent,
                        &_coinCounterText, &_applePayPriceText, &_applePayPriceOld}) {
        label->Reset(map.Remap(label->Get()));
    }
    _ctaButton.Reset(map.Remap(_ctaButton.Get()));
    _applePayButton.Reset(map.Remap(_applePayButton.Get()));
    for (auto* object : {&_applePayButtonRoot, &_normalState, &_fullState, &_skuRewardsFrame, &_coinsLayoutGroup}) {
        object->Reset(map.Remap(object->Get()));
    }
    for (auto& cell : _skuGrids) {
        cell.Reset(map.Remap(cell.Get()));
    }
}

void PiggyBank2PopupView::OnDestroy() {
    ctaClicked_.Dispose();
    applePayClicked_.Dispose();
    Engine::Behaviour::OnDestroy();
}

void PiggyBank2PopupView::SetCTACost(const std::string& cost, bool hasPrice) {
    // The express-pay buttons are off in this game, whatever the price.
    (void)hasPrice;
    // Serves a price, the free text and an empty text alike: the one main label takes whatever
    // string comes.
    Widgets::UISafeTool::SetText(_ctaButtonText.Get(), cost);
    ShowComponent(_ctaButtonText, true);
    Widgets::UISafeTool::SetText(_applePayPriceText.Get(), cost);
    ShowComponent(_applePayPriceText, true);
    ShowComponent(_applePayPriceOld, false);
    // The root is hidden although its labels were just written; both price setters keep those
    // labels in step with the main button.
    Widgets::UISafeTool::SetSceneItemActive(_applePayButtonRoot.Get(), false);
    ShowComponent(_ctaButton, true);
    // The old and current price labels may still be on from an earlier sale showing and would
    // stand beside the single price.
    ShowComponent(_ctaTextPriceOld, false);
    ShowComponent(_ctaTextPriceCurrent, false);
}

void PiggyBank2PopupView::SetCTASaleCost(const std::string& costOld, const std::string& costCurrent) {
    // The reverse of SetCTACost: for an old price of "9.99" and a current one of "4.99" the single
    // label goes off and the two sale labels show one text each.
    ShowComponent(_ctaButtonText, false);
    Widgets::UISafeTool::SetSceneItemActive(_applePayButtonRoot.Get(), false);
    ShowComponent(_ctaButton, true);
    Widgets::UISafeTool::SetText(_ctaTextPriceOld.Get(), costOld);
    Widgets::UISafeTool::SetText(_ctaTextPriceCurrent.Get(), costCurrent);
    ShowComponent(_ctaTextPriceOld, true);
    ShowComponent(_ctaTextPriceCurrent, true);
    Widgets::UISafeTool::SetText(_applePayPriceOld.Get(), costOld);
    // _applePayPriceText holds the price to pay after either setter; just the old price label
    // beside it depends on the sale.
    Widgets::UISafeTool::SetText(_applePayPriceText.Get(), costCurrent);
    ShowComponent(_applePayPriceOld, true);
    ShowComponent(_applePayPriceText, true);
}

void PiggyBank2PopupView::SetTextState(bool isFull) {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    // Each text is a key with a default, both held in members that RegisterLayout can fill from
    // the layout, so the wording changes there and not here.
    Widgets::UISafeTool::SetText(_headerDescription.Get(),
                                 isFull
                                     ? popups.Localized(_fullHeaderDescriptionKey, _fullHeaderDescriptionDefault)
                                     : popups.Localized(_normalHeaderDescriptionKey, _normalHeaderDescriptionDefault));
    Widgets::UISafeTool::SetText(_description.Get(),
                                 isFull ? popups.Localized(_fullDescriptionKey, _fullDescriptionDefault)
                                        : popups.Localized(_normalDescriptionKey, _normalDescriptionDefault));
}

void PiggyBank2PopupView::Initialize(const SkuBundle& bundle, bool isFull) {
    // The panels switch only as a pair. A layout with just one of them keeps it as authored, while
    // the texts below still follow isFull.
    if (_normalState && _fullState) {
        _normalState->SetActive(!isFull);
        _fullState->SetActive(isFull);
    }
    SetTextState(isFull);
    // Initialize runs again at each showing with a piggy, so the subscriptions of the last run end
    // first and one press raises the event once.
    ctaClicked_.Dispose();
    applePayClicked_.Dispose();
    Engine::ObjectPtr<PiggyBank2PopupView> self(this);
    // Both buttons get a copy of this callback, so the listener cannot tell which was pressed. It
    // finds the view through an ObjectPtr and does nothing once the view is gone.
    const auto raise = [self] {
        if (PiggyBank2PopupView* view = self.Get()) {
            view->buyPressed_.Raise();
        }
    };
    if (Engine::UI::Button* button = _ctaButton.Get()) {
        ctaClicked_ = button->OnClick().Subscribe(raise);
    }
    if (Engine::UI::Button* button = _applePayButton.Get()) {
        applePayClicked_ = button->OnClick().Subscribe(raise);
    }
    SetBundle(bundle);
}

void PiggyBank2PopupView::SetBundle(const SkuBundle& bundle) {
    _skuItems.clear();
    // An empty bundle hides the frame too, so no empty box is left around the cells.
    Widgets::UISafeTool::SetSceneItemActive(_skuRewardsFrame.Get(), !bundle.IsEmpty());
    // All cells go off first; otherwise a bundle of 2 shown after one of 3 would leave the third
    // cell with its old item.
    for (const auto& cell : _skuGrids) {
        ShowComponent(cell, false);
    }
    for (const SkuItem& item : bundle) {
        _skuItems.push_back(item);
    }
    // With 5 items and 3 cells the first 3 items are shown, while _skuItems keeps all 5. With 2
    // items and 3 cells the last cell stays hidden.
    const std::size_t shown = std::min(_skuItems.size(), _skuGrids.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // A null cell uses up its index: its item is passed over and not moved to the next cell.
        if (GenericUISkuItemExtendetView* cell = _skuGrids[i].Get()) {
            cell->GetGameObject()->SetActive(true);
            cell->SetFromSkuAssets(static_cast<SkuId>(_skuItems[i].Sku), static_cast<std::int32_t>(_skuItems[i].Amount),
                                   nullptr);
        }
    }
}

void PiggyBank2PopupView::SetCoins(std::int64_t count) {
    Widgets::UISafeTool::SetText(_coinCounterText.Get(),
                                 SkuCounterText::Grouped(count, SkuCounterText::CurrentCulture().get()));
    // The new number may be wider or narrower than the last, so the group is laid out at once
    // instead of keeping its old positions until a later layout pass.
    if (Engine::GameObject* coins = _coinsLayoutGroup.Get()) {
        if (auto* rect = coins->GetComponent<Engine::UI::RectTransform>()) {
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void PiggyBank2PopupView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent(
        "PiggyBank2PopupView", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* view = go.AddComponent<PiggyBank2PopupView>();
            // Pairs each layout key with the address of a member. The addresses lie in the view
            // and not in this table, so they remain good for references filled after the table is
            // gone.
            const std::pair<const char*, Engine::ObjectPtr<Engine::UI::TextLabel>*> labels[] = {
                {"_headerDescription", &view->_headerDescription},
                {"_description", &view->_description},
                {"_ctaButtonText", &view->_ctaButtonText},
                {"_ctaTextPriceOld", &view->_ctaTextPriceOld},
                {"_ctaTextPriceCurrent", &view->_ctaTextPriceCurrent},
                {"_coinCounterText", &view->_coinCounterText},
                {"_applePayPriceText", &view->_applePayPriceText},
                {"_applePayPriceOld", &view->_applePayPriceOld},
            };
            for (const auto& [key, target] : labels) {
                PopupLayouts::Reference(go, c, key, later, *target);
            }
            PopupLayouts::Reference(go, c, "_ctaButton", later, view->_ctaButton);
            PopupLayouts::Reference(go, c, "_applePayButton", later, view->_applePayButton);
            const std::pair<const char*, Engine::ObjectPtr<Engine::GameObject>*> objects[] = {
                {"_applePayButtonRoot", &view->_applePayButtonRoot},
                {"_normalState", &view->_normalState},
                {"_fullState", &view->_fullState},
                {"_skuRewardsFrame", &view->_skuRewardsFrame},
                {"_coinsLayoutGroup", &view->_coinsLayoutGroup},
            };
            for (const auto& entry : objects) {
                // The callback copies this pointer instead of referring to the loop's entry, since
                // it may run after the loop and its table have ended.
                auto* const target = entry.second;
                PopupLayouts::Object(go, c, entry.first, later,
                                     [held = target](Engine::GameObject& found) { held->Reset(&found); });
            }
            const std::pair<const char*, std::string*> texts[] = {
                {"_normalHeaderDescriptionKey", &view->_normalHeaderDescriptionKey},
                {"_normalHeaderDescriptionDefault", &view->_normalHeaderDescriptionDefault},
                {"_normalDescriptionKey", &view->_normalDescriptionKey},
                {"_normalDescriptionDefault", &view->_normalDescriptionDefault},
                {"_fullHeaderDescriptionKey", &view->_fullHeaderDescriptionKey},
                {"_fullHeaderDescriptionDefault", &view->_fullHeaderDescriptionDefault},
                {"_fullDescriptionKey", &view->_fullDescriptionKey},
                {"_fullDescriptionDefault", &view->_fullDescriptionDefault},
            };
            for (const auto& [key, target] : texts) {
                // A key the layout leaves out keeps the member's initial text; a value that is
                // present but not a string fails the load.
                if (const auto found = c.find(key); found != c.end()) {
                    if (!found->is_string()) {
                        PopupLayouts::Fail(key, "a text is needed");
                    }
                    *target = found->get<std::string>();
                }
            }
            if (const auto cells = c.find("_skuGrids"); cells != c.end()) {
                if (!cells->is_array()) {
                    PopupLayouts::Fail("_skuGrids", "a list of paths is needed");
                }
                // Sized before any callback is made, because the callbacks write by index. Three
                // paths give the slots 0 to 2, and each cell lands in the slot of its path in
                // whatever order the objects are found.
                view->_skuGrids.resize(cells->size());
                for (std::size_t i = 0; i < cells->size(); ++i) {
                    // Object reads its path under a key, so each bare list element is wrapped in a
                    // small object with the key "cell".
                    const nlohmann::json entry{{"cell", (*cells)[i]}};
                    PopupLayouts::Object(go, entry, "cell", later, [view, i](Engine::GameObject& found) {
                        // The named object must already carry the item component, and a wrong path
                        // fails here with the object's name. The cell component around it is
                        // optional: one already there is reused, otherwise it is added.
                        auto* item = found.GetComponent<GenericUISkuItem>();
                        if (item == nullptr) {
                            PopupLayouts::Fail("_skuGrids", "\"" + found.Name() + "\" has no GenericUISkuItem");
                        }
                        auto* cell = found.GetComponent<GenericUISkuItemExtendetView>();
                        if (cell == nullptr) {
                            cell = found.AddComponent<GenericUISkuItemExtendetView>();
                        }
                        // Ties the cell to the item on the same object; an added cell has no
                        // layout entry of its own here to set this.
                        cell->_genericUISkuItem.Reset(item);
                        view->_skuGrids[i].Reset(cell);
                    });
                }
            }
        });
}

} // namespace Corvella::Tillora
