#include "promotions/popups/MultiplePromotionPopup.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"
#include "store/actions/ProductPurchasedAction.h"
#include "store/engine/PurchaseEvents.h"
#include "store/pages/PaymentPageOption.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "placements/PlacementCollection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// "50 Coins", "Hammer", "2 Hose": the reward as the panel reads.
std::string RewardText(const SkuBundle& reward) {
    std::string text;
    for (const SkuItem item : reward) {
        if (!text.empty()) {
            text += ", ";
        }
        const std::string name = ToString(static_cast<SkuId>(item.Sku));
        text += item.Amount == 1 && item.Sku != static_cast<std::uint16_t>(SkuId::Coins)
                    ? name
                    : std::to_string(item.Amount) + " " + name;
    }
    return text;
}

void SetLabel(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
    if (Engine::UI::TextLabel* widget = label.Get()) {
        widget->SetText(text);
    }
}

} // namespace

MultiplePromotionPopupServices& MultiplePromotionPopupServices::Current() {
    static MultiplePromotionPopupServices services;
    return services;
}

MultiplePromotionPopup::MultiplePromotionPopup(const MultiplePromotionPopup& other)
    : GenericPopup(other), _timerText(other._timerText), _panels(other._panels) {}

void MultiplePromotionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _timerText.Reset(map.Remap(_timerText.Get()));
    for (auto& panel : _panels) {
        panel.text.Reset(map.Remap(panel.text.Get()));
        panel.button.Reset(map.Remap(panel.button.Get()));
        panel.buttonText.Reset(map.Remap(panel.buttonText.Get()));
    }
}

void MultiplePromotionPopup::OnShowing(std::shared_ptr<MultiplePromotionInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    purchaseFunnel_ = Funnel::CreateDefault();
    purchasing_ = false;
    watching_ = false;
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    ladder_ = std::make_unique<MultiplePromotionLadder>(services.Feature ? services.Feature() : nullptr);
    ladder_->Open();
    Unsubscribe();
    for (std::size_t i = 0; i < PanelCount; ++i) {
        if (Engine::UI::Button* button = _panels[i].button.Get()) {
            Engine::ObjectPtr<MultiplePromotionPopup> self(this);
            clicks_[i] = button->OnClick().Subscribe([self, i] {
                if (MultiplePromotionPopup* popup = self.Get()) {
                    popup->Press(i);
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
    Unsubscribe();
}

void MultiplePromotionPopup::Unsubscribe() {
    for (auto& click : clicks_) {
        click.Dispose();
    }
}

void MultiplePromotionPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        RefreshTimer();
    }
}

void MultiplePromotionPopup::RefreshTimer() {
    timerIn_ = 1.0f;
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    const auto feature = services.Feature ? services.Feature() : nullptr;
    if (!feature || feature->TimeLeft().count() <= 0) {
        return;
    }
    const std::string left = services.TimerText ? services.TimerText(feature->TimeLeft())
                                                : std::to_string(feature->TimeLeft().count()) + "s";
    SetLabel(_timerText,
             Popups::PopupEnvironment::Current().Localized("three_parted_promo.ends_in", "Ends in") + " " + left);
}

MultiPromotionOfferType MultiplePromotionPopup::KindOf(const MultiplePromotionOfferData& offer) const {
    if (offer.Type != MultiPromotionOfferType::VideoReward) {
        return offer.Type;
    }
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    return services.CanShowVideo && services.CanShowVideo() ? offer.Type : offer.VideoRewardFallbackType;
}

std::string MultiplePromotionPopup::PanelText(std::size_t index) const {
    if (index >= PanelCount) {
        return {};
    }
    std::string text;
    if (const Engine::UI::TextLabel* label = _panels[index].text.Get()) {
        text = label->Text();
    }
    const Engine::UI::Button* button = _panels[index].button.Get();
    const Engine::UI::TextLabel* buttonText = _panels[index].buttonText.Get();
    if (button != nullptr && buttonText != nullptr && button->GetGameObject()->ActiveSelf()) {
        text += " [" + buttonText->Text() + "]";
    }
    return text;
}

void MultiplePromotionPopup::Render() {
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    const auto& panels = ladder_ ? ladder_->Panels() : std::vector<LadderPanel>();
    for (std::size_t i = 0; i < PanelCount; ++i) {
        PanelWidgets& widgets = _panels[i];
        Engine::GameObject* textObject = widgets.text ? widgets.text->GetGameObject() : nullptr;
        Engine::GameObject* buttonObject = widgets.button ? widgets.button->GetGameObject() : nullptr;
        if (i >= panels.size()) {
            if (textObject != nullptr) {
                textObject->SetActive(false);
            }
            if (buttonObject != nullptr) {
                buttonObject->SetActive(false);
            }
            continue;
        }
        const LadderPanel& panel = panels[i];
        const MultiPromotionOfferType kind = KindOf(panel.Offer);
        std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(panel.Offer.Reward, true);
        std::shared_ptr<const PaymentPageOption> option;
        if (kind == MultiPromotionOfferType::Hard && services.Option) {
            option = services.Option(panel.Offer.BundleId);
        }
        std::string price;
        std::string button;
        switch (kind) {
        case MultiPromotionOfferType::Free:
            price = Popups::PopupEnvironment::Current().Localized("puzzle_promotion.puzzle_item.free", "Free") + ": ";
            button = "Claim";
            break;
        case MultiPromotionOfferType::Soft:
            button = std::to_string(panel.Offer.Price);
            break;
        case MultiPromotionOfferType::VideoReward:
            button = "Watch";
            break;
        case MultiPromotionOfferType::Hard:
            price = option ? option->PriceString().value_or("") : std::string();
            button = price;
            if (option && option->Bundle()) {
                reward = option->Bundle();
            }
            break;
        }
        std::string text = kind == MultiPromotionOfferType::Hard ? price : price + (reward ? RewardText(*reward) : "");
        if (panel.Offer.Available > 1) {
            text += " " + std::to_string(panel.StagesLeft) + "/" + std::to_string(panel.Offer.Available);
        }
        const bool payable = panel.State == LadderPanelState::Open && !watching_ &&
                             (kind != MultiPromotionOfferType::Hard || (option && !purchasing_));
        if (panel.State == LadderPanelState::Locked) {
            text += " locked";
        } else if (panel.State == LadderPanelState::Claimed) {
            text += " claimed";
        }
        if (textObject != nullptr) {
            textObject->SetActive(true);
        }
        SetLabel(widgets.text, text);
        SetLabel(widgets.buttonText, button);
        if (buttonObject != nullptr) {
            buttonObject->SetActive(payable);
        }
    }
}

void MultiplePromotionPopup::Press(std::size_t index) {
    if (!ladder_ || index >= ladder_->Panels().size() || !IsShowing()) {
        return;
    }
    const LadderPanel panel = ladder_->Panels()[index];
    if (panel.State != LadderPanelState::Open) {
        return;
    }
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    const MultiPromotionOfferType kind = KindOf(panel.Offer);
    const std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(panel.Offer.Reward, true);
    switch (kind) {
    case MultiPromotionOfferType::Free:
    case MultiPromotionOfferType::Soft:
        Claimed(panel.Offer.Id, kind, reward ? *reward : SkuBundle());
        return;
    case MultiPromotionOfferType::VideoReward: {
        if (!services.ShowVideo || watching_) {
            return;
        }
        Engine::ObjectPtr<MultiplePromotionPopup> self(this);
        const std::int32_t offerId = panel.Offer.Id;
        const SkuBundle granted = reward ? *reward : SkuBundle();
        // The video's flow may answer late or twice; the stage is paid by the first answer only.
        auto paid = std::make_shared<bool>(false);
        watching_ = true;
        Render();
        std::weak_ptr<MultiplePromotionFeature> feature = services.Feature ? services.Feature() : nullptr;
        const MultiplePromotionOfferData offer = panel.Offer;
        const std::shared_ptr<const Funnel> funnel = purchaseFunnel_;
        services.ShowVideo(
            purchaseFunnel_ ? purchaseFunnel_->Id().value_or("") : std::string(),
            [self, offerId, granted, paid, feature, offer, funnel] {
                if (std::exchange(*paid, true)) {
                    return;
                }
                if (MultiplePromotionPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                    popup->watching_ = false;
                    popup->Claimed(offerId, MultiPromotionOfferType::VideoReward, granted);
                } else if (const auto held = feature.lock()) {
                    // Closed meanwhile: the watched video still pays its stage.
                    held->ClaimOffer(offer, MultiPromotionOfferType::VideoReward, granted, funnel);
                }
            },
            [self] {
                if (MultiplePromotionPopup* popup = self.Get(); popup != nullptr && popup->watching_) {
                    popup->watching_ = false;
                    popup->Render();
                }
            });
        return;
    }
    case MultiPromotionOfferType::Hard:
        break;
    }
    const auto feature = services.Feature ? services.Feature() : nullptr;
    const MultiplePromotionData* promotion = feature ? feature->GetSelectedPromotionData() : nullptr;
    const auto option = services.Option ? services.Option(panel.Offer.BundleId) : nullptr;
    if (!option || !services.Purchasing || promotion == nullptr || purchasing_) {
        return;
    }
    if (!services.Purchasing->IsInitialized() || services.Purchasing->IsBusy()) {
        Engine::Debug::Log("[MultiplePromotion] The store cannot take a purchase now");
        return;
    }
    const MultiplePromotionPayload payload{promotion->Id, panel.Offer.Id};
    Engine::ObjectPtr<MultiplePromotionPopup> self(this);
    const std::int32_t offerId = panel.Offer.Id;
    purchasing_ = true;
    Render();
    try {
        services.Purchasing->Purchase(
            option, Funnel::CreateExplicit(purchaseFunnel_->Id(), std::nullopt, std::nullopt, std::nullopt),
            std::any(payload.ToText()), [self, offerId](const PurchaseCompletedEventArgs& args) {
                MultiplePromotionPopup* popup = self.Get();
                if (popup == nullptr) {
                    return;
                }
                popup->purchasing_ = false;
                if (args.Succeeded()) {
                    popup->Claimed(offerId, MultiPromotionOfferType::Hard, SkuBundle());
                } else {
                    popup->Render();
                }
            });
    } catch (const std::exception& error) {
        purchasing_ = false;
        Engine::Debug::LogWarning(std::string("[MultiplePromotion] The purchase could not start: ") + error.what());
        Render();
    }
}

void MultiplePromotionPopup::Claimed(std::int32_t offerId, MultiPromotionOfferType kind, const SkuBundle& reward) {
    if (!ladder_) {
        return;
    }
    ladder_->Claim(offerId, kind, reward, purchaseFunnel_);
    if (kind == MultiPromotionOfferType::Hard) {
        purchaseFunnel_ = Funnel::CreateDefault();
        if (const auto& placements = MultiplePromotionPopupServices::Current().Placements) {
            placements->InvokeImmediate(std::make_shared<ProductPurchasedAction>(nullptr, purchaseFunnel_));
        }
    }
    Render();
}

void MultiplePromotionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<MultiplePromotionPopup>(
        loader, "MultiplePromotionPopup",
        [](MultiplePromotionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            static const char* const texts[] = {"_panel0Text", "_panel1Text", "_panel2Text"};
            static const char* const buttons[] = {"_panel0Button", "_panel1Button", "_panel2Button"};
            static const char* const labels[] = {"_panel0ButtonText", "_panel1ButtonText", "_panel2ButtonText"};
            for (std::size_t i = 0; i < PanelCount; ++i) {
                Popups::PopupLayouts::Reference(go, c, texts[i], later, popup._panels[i].text);
                Popups::PopupLayouts::Reference(go, c, buttons[i], later, popup._panels[i].button);
                Popups::PopupLayouts::Reference(go, c, labels[i], later, popup._panels[i].buttonText);
            }
        });
}

} // namespace Corvella::Tillora
