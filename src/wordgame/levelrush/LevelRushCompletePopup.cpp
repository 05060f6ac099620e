#include "wordgame/levelrush/LevelRushCompletePopup.h"

#include "platform/engine/Time.h"
#include "player/skus/SkuId.h"
#include "ui/popups/PopupID.h"
#include "ui/widgets/UISafeTool.h"

#include <string>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

LevelRushCompletePopupAction::LevelRushCompletePopupAction(
    std::shared_ptr<LevelRushCampaign> campaign, GameMode gameModeToShow, std::shared_ptr<Placement> placement,
    Popups::FunnelPtr funnel, std::shared_ptr<LevelRushLobbyState> lobby, std::function<GameMode()> currentMode)
    : PopupAction(Popups::PopupID::level_rush_complete_popup,
                  std::make_shared<LevelRushPopupInData>(std::move(campaign), funnel), std::move(placement), funnel,
                  false),
      gameModeToShow_(gameModeToShow), lobby_(lobby), currentMode_(std::move(currentMode)) {}

Task<> LevelRushCompletePopupAction::InvokeAsync(CancellationToken cancellationToken) {
    const auto lobby = lobby_.lock();
    const bool unseen = lobby && lobby->UnseenProgress() > 0;
    if (!unseen || !currentMode_ || currentMode_() != gameModeToShow_) {
        return Task<>::CompletedTask();
    }
    return PopupAction::InvokeAsync(cancellationToken);
}

void LevelRushCompletePopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, std::move(outData));
    if (const auto lobby = lobby_.lock()) {
        lobby->SetProgressViewed();
    }
}

LevelRushCompletePopup::LevelRushCompletePopup(const LevelRushCompletePopup& other)
    : GenericPopup(other), _customItemValue(other._customItemValue), _itemName(other._itemName),
      _collectButton(other._collectButton), _skusOutPosition(other._skusOutPosition), lobby_(other.lobby_),
      icons_(other.icons_) {}

void LevelRushCompletePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _customItemValue.Reset(map.Remap(_customItemValue.Get()));
    _itemName.Reset(map.Remap(_itemName.Get()));
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _skusOutPosition.Reset(map.Remap(_skusOutPosition.Get()));
}

void LevelRushCompletePopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<LevelRushCompletePopup> self(this);
    UISafeTool::AddListenerToButton(_collectButton.Get(), [self] {
        if (LevelRushCompletePopup* popup = self.Get()) {
            popup->OnCollect();
        }
    });
}

void LevelRushCompletePopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_collectButton.Get());
    GenericPopup::OnDestroy();
}

void LevelRushCompletePopup::Update() {
    GenericPopup::Update();
    Advance(Engine::Time::DeltaTime());
}

void LevelRushCompletePopup::OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    autoHide_ = AutoHideSeconds;
    flyTarget_.Reset(_skusOutPosition.Get());
    const auto lobby = lobby_.lock();
    if (!inData || !inData->Campaign || !lobby) {
        return;
    }
    if (inData->Campaign->Type() == LevelRushTypes::TROPHY && icons_) {
        // The team tournament's icon, replaced by the solo one's when both run.
        for (Engine::Transform* icon : {icons_->TeamsTournamentIcon(), icons_->SoloTournamentIcon()}) {
            if (icon != nullptr) {
                flyTarget_.Reset(icon);
            }
        }
    }
    if (Engine::UI::TextLabel* value = _customItemValue.Get()) {
        value->SetText("+" + std::to_string(lobby->UnseenProgress()));
    }
    if (Engine::UI::TextLabel* name = _itemName.Get()) {
        const auto& reward = lobby->UnseenSkuReward();
        const bool coins = inData->Campaign->Type() == LevelRushTypes::SKU &&
                           (!reward || reward->Sku == static_cast<std::uint16_t>(SkuId::Coins));
        name->SetText(inData->Campaign->Type() == LevelRushTypes::TROPHY ? "trophies" : (coins ? "coins" : ""));
    }
}

void LevelRushCompletePopup::OnCollect() {
    if (IsShowing() && !IsInProcessOfHiding()) {
        autoHide_.reset();
        Hide(false);
    }
}

void LevelRushCompletePopup::Advance(float seconds) {
    if (!autoHide_) {
        return;
    }
    *autoHide_ -= seconds;
    if (*autoHide_ <= 0) {
        autoHide_.reset();
        OnCollect();
    }
}

} // namespace Corvella::Tillora::Presentation
