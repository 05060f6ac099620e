/*
 * Fills and places a speech bubble on request and takes it down when the hint controller reports a
 * booster used or canceled. Register binds the layout's paths to the members and gives the popup
 * the game manager, from which OnShowing gets the controller to subscribe to. OnShowing also
 * switches the bubble object off, so SetTooltipData or SetBoobleActivate has to come after it for
 * the bubble to appear. Hide ends both subscriptions, and the next showing makes new ones.
 */
#include "wordgame/boosters/Boosters_Tooltip_Popup.h"

#include "wordgame/hints/HintController.h"

#include "platform/ui/RectTransformUtility.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Lexiweave {

// The two subscriptions are left out of the copy: a clone listens to nothing until its own
// OnShowing. The references still point at the source's objects here, and OnCloned replaces them.
Boosters_Tooltip_Popup::Boosters_Tooltip_Popup(const Boosters_Tooltip_Popup& other)
    : DummyPopup(other), _title_Text_Value(other._title_Text_Value),
      _description_Text_Value(other._description_Text_Value), _transfromPosition(other._transfromPosition),
      _boobleHendler(other._boobleHendler), _tail(other._tail), _backgroundRect(other._backgroundRect),
      _toolTipOffset(other._toolTipOffset), gameManager_(other.gameManager_) {}

// A new reference member needs a line here as well as in the copy constructor, or the clone would
// go on moving and writing the source's objects.
void Boosters_Tooltip_Popup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _title_Text_Value.Reset(map.Remap(_title_Text_Value.Get()));
    _description_Text_Value.Reset(map.Remap(_description_Text_Value.Get()));
    _transfromPosition.Reset(map.Remap(_transfromPosition.Get()));
    _boobleHendler.Reset(map.Remap(_boobleHendler.Get()));
    _tail.Reset(map.Remap(_tail.Get()));
    _backgroundRect.Reset(map.Remap(_backgroundRect.Get()));
}

void Boosters_Tooltip_Popup::SetTooltipData(const std::string& title, const std::string& description, float positionX,
                                            float positionY, bool leftDirection, float tailPos, bool boobleEnabled) {
    // The popup's own rectangle is needed to convert the position. Without one the whole call is
    // dropped, so the texts and the bubble's state stay as they were too.
    auto* own = dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform());
    if (own == nullptr) {
        return;
    }
    Engine::Vector2 local{0, 0};
    Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, {positionX, positionY}, local);
    // Only an exact -1 keeps the old height. Otherwise the bubble is raised above the converted
    // point by half the popup's height plus the offset: local y 100, height 80 and offset 55 give
    // 100 + 40 + 55 = 195.
    if (Engine::UI::RectTransform* place = _transfromPosition.Get()) {
        const float y =
            positionY == -1 ? place->AnchoredPosition().y : local.y + 0.5f * own->GetRect().height + _toolTipOffset;
        place->SetAnchoredPosition({positionX, y});
    }
    if (Engine::UI::RectTransform* background = _backgroundRect.Get()) {
        background->SetLocalScale({leftDirection ? 1.0f : -1.0f, 1, 1});
    }
    if (Engine::UI::RectTransform* tail = _tail.Get()) {
        tail->SetAnchoredPosition({tailPos, tail->AnchoredPosition().y});
    }
    if (Engine::UI::TextLabel* label = _title_Text_Value.Get()) {
        label->SetText(title);
    }
    if (Engine::UI::TextLabel* label = _description_Text_Value.Get()) {
        label->SetText(description);
    }
    if (Engine::GameObject* bubble = _boobleHendler.Get()) {
        bubble->SetActive(boobleEnabled);
    }
}

void Boosters_Tooltip_Popup::SetBoobleActivate(bool activate) {
    if (Engine::GameObject* bubble = _boobleHendler.Get()) {
        bubble->SetActive(activate);
    }
}

void Boosters_Tooltip_Popup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    if (Engine::GameObject* bubble = _boobleHendler.Get()) {
        bubble->SetActive(false);
    }
    // The controller is looked up once per showing. With none, the tooltip still shows, but no
    // booster event closes it.
    HintController* controller = gameManager_ ? gameManager_->CurrentHintController() : nullptr;
    if (controller == nullptr) {
        return;
    }
    // The handlers find the popup through an ObjectPtr and test it at each event instead of
    // capturing this, so an event does nothing once the pointer yields no popup.
    Engine::ObjectPtr<Boosters_Tooltip_Popup> self(this);
    used_ = controller->HintUsed().Subscribe([self](Tillora::SkuId sku, bool flag) {
        if (Boosters_Tooltip_Popup* popup = self.Get()) {
            popup->OnHintUsed(sku, flag);
        }
    });
    canceled_ = controller->HintCanceled().Subscribe([self] {
        if (Boosters_Tooltip_Popup* popup = self.Get()) {
            popup->OnHintCanceled();
        }
    });
}

// Both arguments are ignored: using any booster closes the tooltip, not just the one it describes.
void Boosters_Tooltip_Popup::OnHintUsed(Tillora::SkuId, bool) {
    Hide(true);
}

void Boosters_Tooltip_Popup::OnHintCanceled() {
    Hide(true);
}

void Boosters_Tooltip_Popup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                                  Popups::PopupCloseCompleted customCloseCompleted) {
    DummyPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
    SetIsInProcessOfHiding(false);
    used_.Dispose();
    canceled_.Dispose();
}

void Boosters_Tooltip_Popup::Register(Engine::UI::UILayoutLoader& loader,
                                      std::shared_ptr<IHintGameManager> gameManager) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<Boosters_Tooltip_Popup>(
        loader, "Boosters_Tooltip_Popup",
        [gameManager](Boosters_Tooltip_Popup& popup, Engine::GameObject& go, const nlohmann::json& c,
                      const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_title_Text_Value", later, popup._title_Text_Value);
            PopupLayouts::Reference(go, c, "_description_Text_Value", later, popup._description_Text_Value);
            PopupLayouts::Reference(go, c, "_transfromPosition", later, popup._transfromPosition);
            PopupLayouts::Object(go, c, "_boobleHendler", later,
                                 [&popup](Engine::GameObject& bubble) { popup._boobleHendler.Reset(&bubble); });
            PopupLayouts::Reference(go, c, "_tail", later, popup._tail);
            PopupLayouts::Reference(go, c, "_backgroundRect", later, popup._backgroundRect);
            // A missing or non-numeric offset keeps the member's default of 55.
            if (c.contains("_toolTipOffset") && c.at("_toolTipOffset").is_number()) {
                popup._toolTipOffset = c.at("_toolTipOffset").get<float>();
            }
            popup.SetGameManager(gameManager);
        });
}

} // namespace Corvella::Lexiweave
