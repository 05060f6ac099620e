/*
 * Offers lives by purchase or rewarded video and restarts the word level when one is in progress.
 * OnShowing refreshes the services first, then records the screen source and sets up the video
 * button and price label. BuyLives and RewardUserForAdsVideo meet in RestartLevel, guarded by
 * IsWordLevelActive. CloseAndFail hands the recorded source to the out-of-moves controller, so it
 * relies on OnShowing having run.
 */
#include "wordgame/popups/OutOfLivesPopup.h"

#include "platform/engine/Debug.h"
#include "player/skus/SkusExtensions.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

using Popups::PopupEnvironment;
using Widgets::UISafeTool;

// Both the fixed services and their source are copied, so a clone can refresh them itself. The
// screen source is left out, since OnShowing sets it at every show.
OutOfLivesPopup::OutOfLivesPopup(const OutOfLivesPopup& other)
    : GenericPopup(other), inGame(other.inGame), rewardedVideoButton(other.rewardedVideoButton),
      buyButton(other.buyButton), refillText(other.refillText), services_(other.services_),
      servicesSource_(other.servicesSource_) {}

void OutOfLivesPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    rewardedVideoButton.Reset(map.Remap(rewardedVideoButton.Get()));
    buyButton.Reset(map.Remap(buyButton.Get()));
    refillText.Reset(map.Remap(refillText.Get()));
}

void OutOfLivesPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<OutOfLivesPopup> self(this);
    UISafeTool::AddListenerToButton(rewardedVideoButton.Get(), [self] {
        if (OutOfLivesPopup* popup = self.Get()) {
            popup->RewardVideoButtonClicked();
        }
    });
    UISafeTool::AddListenerToButton(buyButton.Get(), [self] {
        if (OutOfLivesPopup* popup = self.Get()) {
            popup->BuyLives();
        }
    });
}

void OutOfLivesPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(rewardedVideoButton.Get());
    UISafeTool::RemoveAllListenersFromButton(buyButton.Get());
    GenericPopup::OnDestroy();
}

std::int64_t OutOfLivesPopup::RefillPrice() const {
    return services_.costs ? services_.costs->GetCost(SkuId::RefillLives, 1, -1) : 0;
}

void OutOfLivesPopup::OnShowing(std::shared_ptr<OutOfLivesPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    // This must come before the services are used: the ads check and the price below, and the
    // later clicks, read services_ as it was filled here.
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    GenericPopup::OnShowing(inData, completionAware);
    PopupEnvironment::Current().PlaySound(Audio::AudioIndex::negative_sound);
    // CloseAndFail later passes this value on. A show without in-data resets it to None, so no
    // source is left over from an earlier show.
    screenSource_ = inData ? inData->Source : ScreenSource::None;
    bool canShowVideo = false;
    if (services_.ads) {
        canShowVideo = services_.ads->CanShowRewardedVideo(AdPlacement);
    } else {
        Engine::Debug::LogError(NoAdsLog, this);
    }
    UISafeTool::SetSceneItemActive(rewardedVideoButton.Get(), canShowVideo);
    if (Engine::UI::TextLabel* label = refillText.Get()) {
        label->SetText(std::to_string(RefillPrice()));
    }
}

void OutOfLivesPopup::RewardVideoButtonClicked() {
    const Popups::PopupServices& environment = PopupEnvironment::Current();
    if (!environment.IsInternetReachable()) {
        if (Popups::PopupManager* manager = PopupEnvironment::Manager()) {
            manager->ShowAdsNotReadyPopup(nullptr);
        }
        return;
    }
    if (!services_.ads) {
        return;
    }
    // The reward callback may run after this popup is gone, so it holds an ObjectPtr and tests it.
    // If the popup no longer exists by then, the reward step is skipped.
    Engine::ObjectPtr<OutOfLivesPopup> self(this);
    services_.ads->ShowRewardedVideo(AdPlacement, VideoSource, Funnel::Create(VideoSource, VideoTrigger, std::nullopt),
                                     [self] {
                                         if (OutOfLivesPopup* popup = self.Get()) {
                                             popup->RewardUserForAdsVideo();
                                         }
                                     });
}

void OutOfLivesPopup::RewardUserForAdsVideo() {
    // The life is added before the restart, so the level is entered again with the life already
    // granted.
    if (services_.addLives) {
        services_.addLives(1);
    }
    if (IsWordLevelActive()) {
        RestartLevel();
    }
    Popups::PopupManager* manager = PopupEnvironment::Manager();
    // RestartLevel has hidden the popups it knows by then. This closes whatever is still active,
    // and with no level in progress it is also what closes this popup.
    if (manager != nullptr && manager->ActivePopup() != nullptr) {
        manager->ForceCloseAllPopups();
    }
}

void OutOfLivesPopup::BuyLives() {
    PopupEnvironment::Current().PlaySound(Audio::AudioIndex::level_loading);
    bool bought = false;
    if (services_.player) {
        // The price is computed again at the click through RefillPrice, the same method that fills
        // the label. The inGame flag changes nothing but the bonus type passed to the trade.
        bought = services_.player->Inventory().Trade(
            SkusExtensions::WithAmount(SkuId::Coins, RefillPrice()), SkusExtensions::WithAmount(SkuId::RefillLives, 1),
            inGame ? InGameBonusType : LobbyBonusType, Sender, nullptr, SkuTransactionFlags::None, 0);
    }
    if (bought && IsWordLevelActive()) {
        RestartLevel();
        return;
    }
    // Reached when the trade fails and also when it succeeds outside a running word level; both
    // hide the popup as not cancelled. For example, a purchase in the lobby adds the refill and
    // ends here without a restart.
    Hide(false);
}

void OutOfLivesPopup::CloseAndFail() {
    // The controller gets the source before this popup hides. Without a controller the popup just
    // hides as cancelled.
    if (OutOfMovesController* controller = services_.outOfMoves.Get()) {
        controller->ClosePopup(screenSource_, true);
    }
    Hide(true);
}

bool OutOfLivesPopup::IsWordLevelActive() const {
    // Three things must hold: the word mode, a current screen, and a level in progress on it.
    // Lives gained on the farm therefore never restart a level.
    if (PopupEnvironment::Current().CurrentGameMode() != GameMode::Word || !services_.screens) {
        return false;
    }
    const IWordGameScreen* screen = services_.screens->CurrentScreen();
    return screen != nullptr && screen->IsLevelInProgress();
}

void OutOfLivesPopup::RestartLevel() {
    Hide(false);
    if (Popups::PopupManager* manager = PopupEnvironment::Manager()) {
        // Either popup may lie beneath this one, as LevelFailedPopup opens out-of-lives without
        // hiding itself. Both go before the word mode is entered again, so neither is left over
        // the new level.
        manager->HidePopupByID(Popups::PopupID::out_of_moves, true);
        manager->HidePopupByID(Popups::PopupID::level_failed, true);
    }
    if (services_.restartWordMode) {
        services_.restartWordMode();
    }
}

} // namespace Corvella::Tillora
