/*
 * Presents a bundle as text lines and then runs its collection. Each showing clears what the
 * previous one left, fills the labels and either offers the button or starts a countdown. Both
 * routes end in Collect, which runs once per showing, hands the bundle to the reward overlay and
 * hides the popup when the overlay reports back. The overlay is asked for at collection time, so
 * it need not exist when the popup opens.
 */
#include "rewards/WelcomeBackGiftStandInPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"
#include "ui/items/sku/SkuCounterText.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <utility>

namespace Corvella::Tillora {

// Only references and the provider are copied. The click subscription, item lines, kept header and
// countdown start fresh, so a clone doesn't hold lines that belong to its source.
WelcomeBackGiftStandInPopup::WelcomeBackGiftStandInPopup(const WelcomeBackGiftStandInPopup& other)
    : GenericPopup(other), _headerText(other._headerText), _bodyText(other._bodyText), _itemsRoot(other._itemsRoot),
      _collectButton(other._collectButton), counter(other.counter) {}

std::string WelcomeBackGiftStandInPopup::ItemText(const SkuItem& item) {
    // Digits are grouped by the current culture: 1400 becomes "1,400" where the separator is a
    // comma. The culture object is a temporary that lives until the whole expression ends, which
    // covers the raw pointer passed here.
    return "+" + SkuCounterText::Grouped(item.Amount, SkuCounterText::CurrentCulture().get()) + " " +
           std::string(GetName(static_cast<SkuId>(item.Sku)));
}

void WelcomeBackGiftStandInPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* button = _collectButton.Get()) {
        Engine::ObjectPtr<WelcomeBackGiftStandInPopup> self(this);
        collectClick_ = button->OnClick().Subscribe([self] {
            // A click counts only while the popup is showing, so one that arrives before or after
            // that starts nothing.
            if (WelcomeBackGiftStandInPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->Collect();
            }
        });
    }
}

void WelcomeBackGiftStandInPopup::OnDestroy() {
    collectClick_.Dispose();
    GenericPopup::OnDestroy();
}

void WelcomeBackGiftStandInPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _headerText.Reset(map.Remap(_headerText.Get()));
    _bodyText.Reset(map.Remap(_bodyText.Get()));
    _itemsRoot.Reset(map.Remap(_itemsRoot.Get()));
    _collectButton.Reset(map.Remap(_collectButton.Get()));
}

void WelcomeBackGiftStandInPopup::ClearItems() {
    for (auto& item : items_) {
        if (Engine::UI::TextLabel* label = item.Get()) {
            // Destroyed at once, so the old lines are gone before OnShowing adds new ones under
            // the same root.
            Engine::Object::DestroyImmediate(label->GetGameObject());
        }
    }
    items_.clear();
}

void WelcomeBackGiftStandInPopup::OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                                            std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // The same popup object can be shown again, so lines, countdown and the collecting flag are
    // reset before anything is filled in.
    ClearItems();
    shown_ = inData;
    collecting_ = false;
    autoCollectLeft_ = -1.0f;
    if (Engine::UI::TextLabel* header = _headerText.Get()) {
        // The template's text is saved once, before the first overwrite. If one showing sets its
        // own header and the next has none, the saved text returns instead of the previous header.
        if (!headerKept_) {
            templateHeader_ = header->Text();
            headerKept_ = true;
        }
        header->SetText(inData && !inData->HeaderText.empty() ? inData->HeaderText : templateHeader_);
    }
    if (Engine::UI::TextLabel* body = _bodyText.Get()) {
        const bool hasBody = inData && !inData->BodyText.empty();
        body->SetText(hasBody ? inData->BodyText : std::string());
        // Without a body the label's object is switched off as well as emptied.
        body->GetGameObject()->SetActive(hasBody);
    }
    const bool autoCollect = inData && inData->AutoCollect;
    if (Engine::UI::Button* button = _collectButton.Get()) {
        button->GetGameObject()->SetActive(!autoCollect);
    }
    if (autoCollect) {
        // A delay of 2.5 is used as it is; 0 or a negative one becomes 1 second. The result is
        // therefore positive and can't be mistaken for the negative "none pending".
        autoCollectLeft_ =
            inData->DelayBeforeAutocollect > 0 ? inData->DelayBeforeAutocollect : DefaultAutoCollectDelay;
    }
    Engine::GameObject* root = _itemsRoot.Get();
    if (!inData || root == nullptr) {
        return;
    }
    float y = 0.0f;
    for (const SkuItem& item : inData->Bundle) {
        Engine::GameObject* go = Engine::GameObject::Create("Item", root);
        auto* rect = go->AddComponent<Engine::UI::RectTransform>();
        // Each line sits 80 below the last, at -40, -120, -200 and so on; a height of 70 leaves a
        // gap of 10.
        rect->SetPlacement({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y - 40.0f}, {600.0f, 70.0f});
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        label->SetText(ItemText(item));
        label->SetFontSize(48);
        items_.emplace_back(label);
        y -= 80.0f;
    }
}

void WelcomeBackGiftStandInPopup::Update() {
    GenericPopup::Update();
    // Time is taken off only while the popup is showing, so the delay doesn't run down before
    // that.
    if (autoCollectLeft_ < 0 || collecting_ || !IsShowing()) {
        return;
    }
    autoCollectLeft_ -= Engine::Time::DeltaTime();
    if (autoCollectLeft_ <= 0) {
        Collect();
    }
}

void WelcomeBackGiftStandInPopup::Collect() {
    if (collecting_) {
        return;
    }
    // Stays set until the next OnShowing, so a second click during the count-up is ignored.
    collecting_ = true;
    autoCollectLeft_ = -1.0f;
    const std::shared_ptr<IRewardPresentation> overlay = counter ? counter() : nullptr;
    // With no overlay or nothing to count, no callback would come to close the popup, so it is
    // hidden here.
    if (!overlay || !shown_ || shown_->Bundle.IsEmpty()) {
        Hide(false);
        return;
    }
    Engine::ObjectPtr<WelcomeBackGiftStandInPopup> self(this);
    // The in-data's texts are passed as they are: an empty header stays empty rather than becoming
    // the template's.
    overlay->ShowReward(shown_->Bundle, shown_->HeaderText, shown_->BodyText, false, 0.0f, [self] {
        // The popup may be destroyed or already closing when the overlay finishes, so both are
        // checked before hiding.
        if (WelcomeBackGiftStandInPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->Hide(false);
        }
    });
}

std::vector<std::string> WelcomeBackGiftStandInPopup::ItemTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : items_) {
        if (const Engine::UI::TextLabel* label = item.Get()) {
            texts.push_back(label->Text());
        }
    }
    return texts;
}

void WelcomeBackGiftStandInPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader, CounterProvider counter) {
    Popups::PopupLayouts::Register<WelcomeBackGiftStandInPopup>(
        loader, "WelcomeBackGiftStandInPopup",
        [counter](WelcomeBackGiftStandInPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                  const Popups::PopupLayouts::Later& later) {
            // Every popup built from the layout gets its own copy of the provider, which may be
            // empty.
            popup.counter = counter;
            Popups::PopupLayouts::Reference(go, c, "_headerText", later, popup._headerText);
            Popups::PopupLayouts::Reference(go, c, "_bodyText", later, popup._bodyText);
            Popups::PopupLayouts::Object(go, c, "_itemsRoot", later,
                                         [&popup](Engine::GameObject& object) { popup._itemsRoot.Reset(&object); });
            Popups::PopupLayouts::Reference(go, c, "_collectButton", later, popup._collectButton);
        });
}

} // namespace Corvella::Tillora
