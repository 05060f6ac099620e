/*
 * Shows the multiple promotion's popup by joining a ladder, which holds the offers and their
 * states, to a fixed row of panels. OnShowing builds a new ladder and funnel, subscribes to the
 * panels' claims and then draws them. A press goes through the panel's own handler and comes back
 * as Claimed, which records it in the ladder and redraws the whole row from it. The ladder is thus
 * the one source of what is open, and the panels only mirror it. Hiding ends the subscriptions.
 */
#include "promotions/popups/MultiplePromotionPopup.h"

#include "player/skus/SkuBundle.h"
#include "store/actions/ProductPurchasedAction.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "placements/PlacementCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <utility>

namespace Corvella::Tillora {

// Copies only the references the layout fills in. The ladder, the subscriptions and the funnel
// belong to one showing, so a copy starts without them and gets its own in OnShowing.
MultiplePromotionPopup::MultiplePromotionPopup(const MultiplePromotionPopup& other)
    : GenericPopup(other), _timerText(other._timerText), _panels(other._panels) {}

void MultiplePromotionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copied pointers still name the source's objects, so each is exchanged for its
    // counterpart in the clone. Without this the clone would write into the source's label and
    // panels.
    _timerText.Reset(map.Remap(_timerText.Get()));
    for (auto& panel : _panels) {
        panel.Reset(map.Remap(panel.Get()));
    }
}

void MultiplePromotionPopup::OnShowing(std::shared_ptr<MultiplePromotionInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    purchaseFunnel_ = Funnel::CreateDefault();
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    // Feature is a callable that may be unset; the ladder then gets a null feature.
    ladder_ = std::make_unique<MultiplePromotionLadder>(services.Feature ? services.Feature() : nullptr);
    ladder_->Open();
    // Ends claims left from an earlier showing, also for a slot whose panel is now missing and
    // would not be overwritten below.
    Unsubscribe();
    Engine::ObjectPtr<MultiplePromotionPopup> self(this);
    for (std::size_t i = 0; i < PanelCount; ++i) {
        if (MultiplePromotionOfferItemView* panel = _panels[i].Get()) {
            panel->SetOwnerShowing([self] { return self && self->IsShowing(); });
            Engine::ObjectPtr<MultiplePromotionOfferItemView> view(panel);
            claims_[i] = panel->ClaimSKUAction().Subscribe(
                [self, view](const SkuBundle& reward, const MultiplePromotionOfferData&) {
                    // Popup and panel are looked up at the time of the claim, as either may be
                    // gone by then.
                    MultiplePromotionPopup* popup = self.Get();
                    if (popup != nullptr && view) {
                        popup->Claimed(*view, reward);
                    }
                });
        }
    }
    Render();
    timerIn_ = 0;
    RefreshTimer();
}

void MultiplePromotionPopup::OnHiding() {
    GenericPopup::OnHiding();
    for (auto& panel : _panels) {
        if (panel) {
            panel->SetClickable(false);
        }
    }
    Unsubscribe();
}

void MultiplePromotionPopup::Unsubscribe() {
    for (auto& claim : claims_) {
        claim.Dispose();
    }
}

void MultiplePromotionPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    // Counts down by frame time: with frames of 0.25 s the text is renewed on the fourth frame
    // after the last refresh.
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        RefreshTimer();
    }
}

void MultiplePromotionPopup::RefreshTimer() {
    timerIn_ = 1.0f;
    // Without a text the label keeps what it last showed.
    if (const std::optional<std::string> text = MultiplePromotionPopupServices::EndsInText()) {
        if (Engine::UI::TextLabel* label = _timerText.Get()) {
            label->SetText(*text);
        }
    }
}

std::string MultiplePromotionPopup::PanelText(std::size_t index) const {
    const MultiplePromotionOfferItemView* panel = index < PanelCount ? _panels[index].Get() : nullptr;
    return panel ? panel->Text() : std::string();
}

void MultiplePromotionPopup::Render() {
    // Without a ladder the list is empty, so each panel below takes the hidden branch.
    const auto& panels = ladder_ ? ladder_->Panels() : std::vector<LadderPanel>();
    for (std::size_t i = 0; i < PanelCount; ++i) {
        MultiplePromotionOfferItemView* view = _panels[i].Get();
        if (view == nullptr) {
            continue;
        }
        const bool shown = i < panels.size();
        if (Engine::UI::TextLabel* text = view->_availableItemText.Get()) {
            text->GetGameObject()->SetActive(shown);
        }
        if (!shown) {
            view->SetClickable(false);
            continue;
        }
        view->Setup(panels[i], purchaseFunnel_, nullptr);
        // Set after Setup, so that only an open offer ends up taking presses.
        view->SetClickable(panels[i].State == LadderPanelState::Open);
    }
}

void MultiplePromotionPopup::Press(std::size_t index) {
    if (!ladder_ || index >= ladder_->Panels().size() || !IsShowing()) {
        return;
    }
    if (MultiplePromotionOfferItemView* panel = _panels[index].Get();
        panel != nullptr && ladder_->Panels()[index].State == LadderPanelState::Open) {
        panel->HandlePressItem();
    }
}

void MultiplePromotionPopup::Claimed(MultiplePromotionOfferItemView& panel, const SkuBundle& reward) {
    if (!ladder_) {
        return;
    }
    // Read before Render, which sets the panel up again and may give it another offer.
    const MultiPromotionOfferType kind = panel.GetOfferPriceType();
    ladder_->Claim(panel.GetPromotionOfferData().Id, kind, reward, purchaseFunnel_);
    if (kind == MultiPromotionOfferType::Hard) {
        // The claim above still used the old funnel; Render then hands the new one to the panels
        // for the next purchase.
        purchaseFunnel_ = Funnel::CreateDefault();
        if (const auto& placements = MultiplePromotionPopupServices::Current().Placements) {
            placements->InvokeImmediate(std::make_shared<ProductPurchasedAction>(nullptr, purchaseFunnel_));
        }
    }
    Render();
}

void MultiplePromotionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    MultiplePromotionOfferItemView::RegisterLayout(loader);
    Popups::PopupLayouts::Register<MultiplePromotionPopup>(
        loader, "MultiplePromotionPopup",
        [](MultiplePromotionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            // Needs a name for each index below PanelCount, since the loop reads it by that index.
            static const char* const panels[] = {"_panel0", "_panel1", "_panel2"};
            for (std::size_t i = 0; i < PanelCount; ++i) {
                Popups::PopupLayouts::Reference(go, c, panels[i], later, popup._panels[i]);
            }
        });
}

} // namespace Corvella::Tillora
