#include "promotions/popups/RollingPuzzlePopup.h"

#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora {

namespace {

void SetShown(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(shown);
    }
}

void SetLabel(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string* text) {
    if (Engine::UI::TextLabel* l = label.Get()) {
        if (text != nullptr) {
            l->SetText(*text);
        }
        if (Engine::GameObject* go = l->GetGameObject()) {
            go->SetActive(text != nullptr);
        }
    }
}

} // namespace

RollingPuzzlePopupServices& RollingPuzzlePopupServices::Current() {
    static RollingPuzzlePopupServices services;
    return services;
}

RollingPuzzlePopupItemView::RollingPuzzlePopupItemView(const RollingPuzzlePopupItemView& other)
    : UIBehaviour(other), IRollingPuzzleItem(other), _rewardText(other._rewardText), _buyButton(other._buyButton),
      _hardFreeButtonText(other._hardFreeButtonText), _softButtonText(other._softButtonText),
      _rvButtonText(other._rvButtonText), _locker(other._locker), _coinIcon(other._coinIcon), _rvIcon(other._rvIcon) {}

void RollingPuzzlePopupItemView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    _hardFreeButtonText.Reset(map.Remap(_hardFreeButtonText.Get()));
    _softButtonText.Reset(map.Remap(_softButtonText.Get()));
    _rvButtonText.Reset(map.Remap(_rvButtonText.Get()));
    _locker.Reset(map.Remap(_locker.Get()));
    _coinIcon.Reset(map.Remap(_coinIcon.Get()));
    _rvIcon.Reset(map.Remap(_rvIcon.Get()));
    bound_ = false;
}

void RollingPuzzlePopupItemView::OnDestroy() {
    if (Engine::UI::Button* button = _buyButton.Get()) {
        button->OnClick().RemoveAllListeners();
    }
    UIBehaviour::OnDestroy();
}

void RollingPuzzlePopupItemView::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectPtr<RollingPuzzlePopupItemView> self(this);
    if (Engine::UI::Button* button = _buyButton.Get()) {
        button->OnClick().AddListener([self] {
            if (RollingPuzzlePopupItemView* view = self.Get()) {
                view->Press();
            }
        });
    }
}

void RollingPuzzlePopupItemView::Setup(const Rolling::RollingPuzzleOffer& offer, bool useFallback) {
    Bind();
    reward_.clear();
    for (const SkuItem item : offer.Reward()) {
        reward_ += (reward_.empty() ? "" : ", ") +
                   ThreePartedPromotionPanelView::ItemText(static_cast<SkuId>(item.Sku), item.Amount,
                                                           ThreePartedPromotionPanelView::TimerText());
    }
    if (Engine::UI::TextLabel* label = _rewardText.Get()) {
        label->SetText(reward_);
    }
    // The button of the way: every part hidden first, then the way's own.
    SetLabel(_hardFreeButtonText, nullptr);
    SetLabel(_softButtonText, nullptr);
    SetLabel(_rvButtonText, nullptr);
    SetShown(_coinIcon, false);
    SetShown(_rvIcon, false);
    const auto& environment = Popups::PopupEnvironment::Current();
    switch (offer.GetType(useFallback)) {
    case MultiPromotionOfferType::Free: {
        const std::string text = environment.Localized("puzzle_promotion.puzzle_item.free", "free");
        SetLabel(_hardFreeButtonText, &text);
        break;
    }
    case MultiPromotionOfferType::Soft: {
        const std::string text = std::to_string(offer.CoinPrice());
        SetLabel(_softButtonText, &text);
        SetShown(_coinIcon, true);
        break;
    }
    case MultiPromotionOfferType::Hard: {
        const std::string text =
            offer.PpOption() ? offer.PpOption()->PriceString().value_or(std::string()) : std::string();
        SetLabel(_hardFreeButtonText, &text);
        break;
    }
    case MultiPromotionOfferType::VideoReward: {
        const std::string text = environment.Localized("puzzle_promotion.puzzle_item.watch", "watch");
        SetLabel(_rvButtonText, &text);
        SetShown(_rvIcon, true);
        break;
    }
    default:
        throw ArgumentOutOfRangeException("type");
    }
    SetButtonActive(true);
}

void RollingPuzzlePopupItemView::SetUnlocked(bool unlocked) {
    if (unlocked && !unlocked_) {
        Play("breaking");
    }
    unlocked_ = unlocked;
    SetShown(_locker, !unlocked);
}

void RollingPuzzlePopupItemView::SetButtonActive(bool active) {
    active_ = active;
    if (Engine::UI::Button* button = _buyButton.Get()) {
        button->SetInteractable(active);
    }
}

void RollingPuzzlePopupItemView::Play(const std::string& clip) {
    clips_.push_back(clip);
}

void RollingPuzzlePopupItemView::PlayReward() {
    clips_.push_back("reward");
}

void RollingPuzzlePopupItemView::Press() {
    if (active_) {
        pressed_.Raise();
    }
}

Engine::UI::TextLabel* RollingPuzzlePopupItemView::ShownText() const {
    for (const auto* label : {&_hardFreeButtonText, &_softButtonText, &_rvButtonText}) {
        Engine::UI::TextLabel* l = label->Get();
        if (l != nullptr && l->GetGameObject() != nullptr && l->GetGameObject()->ActiveSelf()) {
            return l;
        }
    }
    return nullptr;
}

std::string RollingPuzzlePopupItemView::Text() const {
    std::string text = reward_;
    if (!unlocked_) {
        text += " locked";
    }
    if (const Engine::UI::TextLabel* label = ShownText(); label != nullptr && active_) {
        text += " [" + label->Text() + "]";
    }
    return text;
}

RollingPuzzlePopup::RollingPuzzlePopup(const RollingPuzzlePopup& other)
    : GenericPopup(other), _timerText(other._timerText), _items(other._items), _itemPlacements(other._itemPlacements) {}

void RollingPuzzlePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _timerText.Reset(map.Remap(_timerText.Get()));
    for (auto& item : _items) {
        item.Reset(map.Remap(item.Get()));
    }
    for (auto& place : _itemPlacements) {
        place.Reset(map.Remap(place.Get()));
    }
}

void RollingPuzzlePopup::OnShowing(std::shared_ptr<Rolling::RollingPuzzlePopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    if (!inData) {
        throw ArgumentNullException("inData");
    }
    if (!inData->Campaign) {
        throw ArgumentNullException("Campaign");
    }
    campaign_ = inData->Campaign;
    const auto& services = RollingPuzzlePopupServices::Current();
    std::weak_ptr<Rolling::RollingPuzzleFeature> feature = services.Feature ? services.Feature() : nullptr;
    RollingPuzzleRowServices rowServices;
    rowServices.CanShowVideo = services.CanShowVideo;
    rowServices.ShowVideo = services.ShowVideo;
    rowServices.Take = [feature](Rolling::RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel,
                                 bool useFallback) -> Task<> {
        const auto held = feature.lock();
        if (!held) {
            return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
        }
        return held->BuyOfferAsync(offer, std::move(funnel), useFallback);
    };
    rowServices.ActiveCampaign = [feature]() -> std::shared_ptr<Rolling::RollingPuzzleCampaign> {
        const auto held = feature.lock();
        std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign;
        return held && held->TryGetCampaign(campaign) ? campaign : nullptr;
    };
    rowServices.Delay = services.Delay;
    // The items follow the row: item i of the new order goes under the anchor of place i.
    rowServices.SettleItems = [placements = _itemPlacements](const std::vector<IRollingPuzzleItem*>& order) {
        for (std::size_t place = 0; place < order.size() && place < placements.size(); ++place) {
            auto* view = dynamic_cast<RollingPuzzlePopupItemView*>(order[place]);
            Engine::GameObject* anchor = placements[place].Get();
            Engine::GameObject* item = view ? view->GetGameObject() : nullptr;
            if (anchor == nullptr || item == nullptr) {
                continue;
            }
            item->GetTransform()->SetParent(anchor->GetTransform(), false);
            item->GetTransform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
        }
    };
    std::vector<IRollingPuzzleItem*> items;
    pressed_.clear();
    for (auto& item : _items) {
        if (RollingPuzzlePopupItemView* view = item.Get()) {
            items.push_back(view);
        }
    }
    if (row_) {
        row_->Dismiss();
    }
    row_ = std::make_shared<RollingPuzzleRow>(items, std::move(rowServices));
    if (!row_->Present(campaign_)) {
        Hide(true);
        return;
    }
    if (const auto held = feature.lock()) {
        held->SendPopupShown(campaign_.get(), inData->FromLobbyIcon, inData->Funnel);
    }
    std::weak_ptr<RollingPuzzleRow> weakRow = row_;
    for (IRollingPuzzleItem* item : items) {
        auto* view = static_cast<RollingPuzzlePopupItemView*>(item);
        pressed_.push_back(view->Pressed().Subscribe([weakRow, view] {
            const auto row = weakRow.lock();
            if (!row) {
                return;
            }
            const auto order = row->Items();
            for (std::size_t place = 0; place < order.size(); ++place) {
                if (order[place] == view) {
                    row->Press(place);
                    return;
                }
            }
        }));
    }
    if (services.SubscribeOutOfCoins) {
        outOfCoins_ = services.SubscribeOutOfCoins([weakRow] {
            if (const auto row = weakRow.lock()) {
                row->OnOutOfCoins();
            }
        });
    }
    timerIn_ = 0;
    UpdateTimer();
}

void RollingPuzzlePopup::OnHiding() {
    GenericPopup::OnHiding();
    outOfCoins_.reset();
    pressed_.clear();
    if (row_) {
        row_->Dismiss();
    }
}

void RollingPuzzlePopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        UpdateTimer();
    }
}

void RollingPuzzlePopup::UpdateTimer() {
    timerIn_ = 1.0f;
    Engine::UI::TextLabel* label = _timerText.Get();
    if (label == nullptr || !campaign_) {
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign_->TimeLeft());
    if (left.count() <= 0) {
        label->SetText(Popups::PopupEnvironment::Current().Localized("rolling_puzzle.finished", "Finished"));
        return;
    }
    const auto& services = RollingPuzzlePopupServices::Current();
    label->SetText(services.TimerText ? services.TimerText(left) : std::to_string(left.count()) + "s");
}

std::string RollingPuzzlePopup::TimerText() const {
    const Engine::UI::TextLabel* label = _timerText.Get();
    return label ? label->Text() : std::string();
}

RollingPuzzlePopupItemView* RollingPuzzlePopup::ItemAt(std::size_t place) const {
    if (!row_) {
        return nullptr;
    }
    const auto order = row_->Items();
    return place < order.size() ? static_cast<RollingPuzzlePopupItemView*>(order[place]) : nullptr;
}

std::string RollingPuzzlePopup::ItemText(std::size_t place) const {
    const RollingPuzzlePopupItemView* item = ItemAt(place);
    return item ? item->Text() : std::string();
}

void RollingPuzzlePopup::Press(std::size_t place) {
    if (RollingPuzzlePopupItemView* item = ItemAt(place)) {
        item->Press();
    }
}

void RollingPuzzlePopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("RollingPuzzlePopupItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                              const Engine::UI::LayoutReaders::Later& later) {
        auto* item = go.AddComponent<RollingPuzzlePopupItemView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".RollingPuzzlePopupItemView", later};
        m.Reference("_rewardText", item->_rewardText);
        m.Reference("_buyButton", item->_buyButton);
        m.Reference("_hardFreeButtonText", item->_hardFreeButtonText);
        m.Reference("_softButtonText", item->_softButtonText);
        m.Reference("_rvButtonText", item->_rvButtonText);
        m.Reference("_locker", item->_locker);
        m.Reference("_coinIcon", item->_coinIcon);
        m.Reference("_rvIcon", item->_rvIcon);
    });
    Popups::PopupLayouts::Register<RollingPuzzlePopup>(
        loader, "RollingPuzzlePopup",
        [](RollingPuzzlePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".RollingPuzzlePopup", later};
            m.References("_items", popup._items);
            m.References("_itemPlacements", popup._itemPlacements);
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
        });
}

} // namespace Corvella::Tillora
