/*
 * Fills a popup with one text label per bundle item and closes it from its button. The click
 * subscription made in Awake lasts until OnDestroy, while the rows are rebuilt at each showing.
 * The copy constructor leaves out both the rows and the subscription, so a clone starts without
 * them and makes its own.
 */
#include "rewards/NonBlockingRewardStandInPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <fmt/format.h>

namespace Corvella::Tillora {

// The amount is printed without digit grouping: 1400 coins read "+1400 Coins".
std::string NonBlockingRewardStandInPopup::ItemText(const SkuItem& item) {
    return fmt::format("+{} {}", item.Amount, GetName(static_cast<SkuId>(item.Sku)));
}

void NonBlockingRewardStandInPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* button = _continueButton.Get()) {
        Engine::ObjectPtr<NonBlockingRewardStandInPopup> self(this);
        // The handler holds an object pointer and resolves it at click time instead of capturing
        // this; a click while the popup is not showing does nothing.
        continueClick_ = button->OnClick().Subscribe([self] {
            if (NonBlockingRewardStandInPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->Hide(true);
            }
        });
    }
}

void NonBlockingRewardStandInPopup::OnDestroy() {
    continueClick_.Dispose();
    GenericPopup::OnDestroy();
}

// Without the remapping the clone would keep the root and button pointers that its copy
// constructor took from the source popup.
void NonBlockingRewardStandInPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _itemsRoot.Reset(map.Remap(_itemsRoot.Get()));
    _continueButton.Reset(map.Remap(_continueButton.Get()));
}

void NonBlockingRewardStandInPopup::ClearItems() {
    for (auto& item : items_) {
        if (Engine::UI::TextLabel* label = item.Get()) {
            // Destroys the whole row object, not just its label, and at once, before OnShowing
            // adds new rows under the same root.
            Engine::Object::DestroyImmediate(label->GetGameObject());
        }
    }
    items_.clear();
}

void NonBlockingRewardStandInPopup::OnShowing(std::shared_ptr<NonBlockingRewardPopupInData> inData,
                                              std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Runs before the check for missing data, so a showing without data does not keep the rows of
    // the previous one.
    ClearItems();
    Engine::GameObject* root = _itemsRoot.Get();
    if (!inData || root == nullptr) {
        return;
    }
    float y = 0.0f;
    for (const SkuItem& item : inData->Bundle) {
        Engine::GameObject* go = Engine::GameObject::Create("Item", root);
        auto* rect = go->AddComponent<Engine::UI::RectTransform>();
        // Rows are 70 high on a step of 80, which leaves 10 between them: the first three sit at
        // -40, -120 and -200.
        rect->SetPlacement({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y - 40.0f}, {600.0f, 70.0f});
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        label->SetText(ItemText(item));
        label->SetFontSize(48);
        items_.emplace_back(label);
        y -= 80.0f;
    }
}

std::vector<std::string> NonBlockingRewardStandInPopup::ItemTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : items_) {
        if (const Engine::UI::TextLabel* label = item.Get()) {
            texts.push_back(label->Text());
        }
    }
    return texts;
}

void NonBlockingRewardStandInPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<NonBlockingRewardStandInPopup>(
        loader, "NonBlockingRewardStandInPopup",
        [](NonBlockingRewardStandInPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Object(go, c, "_itemsRoot", later,
                                         [&popup](Engine::GameObject& object) { popup._itemsRoot.Reset(&object); });
            Popups::PopupLayouts::Reference(go, c, "_continueButton", later, popup._continueButton);
        });
}

} // namespace Corvella::Tillora
