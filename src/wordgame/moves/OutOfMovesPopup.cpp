/*
 * Shows the out-of-moves offer and passes the player's choice to the controller. Each showing
 * refreshes the services first, then reads the price once for both the analytics event and the
 * offer text. Button listeners are attached on waking and removed on destruction, while the back
 * key is watched only between enabling and disabling. The close button and the back key meet in
 * one handler, which gives up the level.
 */
#include "wordgame/moves/OutOfMovesPopup.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "backend/localization/LocalizationExtensions.h"
#include "platform/engine/Debug.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <fmt/format.h>

#include <utility>

namespace Corvella::Tillora {

using Popups::PopupEnvironment;
using Widgets::UISafeTool;

// The back key watch is not copied, so a copy starts with its own. The copied widget pointers
// still refer to the source's widgets until OnCloned remaps them.
OutOfMovesPopup::OutOfMovesPopup(const OutOfMovesPopup& other)
    : DummyPopup(other), descriptionText(other.descriptionText), buyButton(other.buyButton),
      rewardedVideoButton(other.rewardedVideoButton), services_(other.services_),
      servicesSource_(other.servicesSource_) {}

void OutOfMovesPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    descriptionText.Reset(map.Remap(descriptionText.Get()));
    buyButton.Reset(map.Remap(buyButton.Get()));
    rewardedVideoButton.Reset(map.Remap(rewardedVideoButton.Get()));
}

void OutOfMovesPopup::Awake() {
    // The back key gives up the level like the close button, so the base's plain cancelled hide is off.
    isDissmissable = false;
    DummyPopup::Awake();
    // The listeners hold an object pointer instead of a raw this, so a click arriving after the
    // popup is gone does nothing.
    Engine::ObjectPtr<OutOfMovesPopup> self(this);
    UISafeTool::AddListenerToButton(buyButton.Get(), [self] {
        if (OutOfMovesPopup* popup = self.Get()) {
            popup->OnBuyClicked();
        }
    });
    UISafeTool::AddListenerToButton(rewardedVideoButton.Get(), [self] {
        if (OutOfMovesPopup* popup = self.Get()) {
            popup->OnRewardedVideoClicked();
        }
    });
}

void OutOfMovesPopup::OnEnable() {
    DummyPopup::OnEnable();
    backKey_.Start();
}

void OutOfMovesPopup::OnDisable() {
    backKey_.Stop();
    DummyPopup::OnDisable();
}

void OutOfMovesPopup::Update() {
    DummyPopup::Update();
    // Take comes first, so it is called on every update, and a press taken while the popup is not
    // showing is dropped instead of closing it later.
    if (backKey_.Take() && IsShowing()) {
        OnHideButton();
    }
}

void OutOfMovesPopup::OnDestroy() {
    backKey_.Stop();
    UISafeTool::RemoveAllListenersFromButton(buyButton.Get());
    UISafeTool::RemoveAllListenersFromButton(rewardedVideoButton.Get());
    DummyPopup::OnDestroy();
}

// With the default pattern and a price of 900 the text reads "Add 5 moves and instant help for 900
// coins", the 5 wrapped in colour tags. That 5 is fixed in MovesMarkup and has to be changed
// together with MovesForCoins.
std::string OutOfMovesPopup::Description(const std::string& localized, std::int64_t price) {
    try {
        // A localized pattern is known only at run time, so its errors surface as exceptions: one
        // asking for {2} throws and falls back to the default. A pattern without placeholders does
        // not throw and is shown as it stands.
        return fmt::format(fmt::runtime(localized), MovesMarkup, price);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(DescriptionDefault), MovesMarkup, price);
    }
}

void OutOfMovesPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    // Must precede everything below, since the price, the event and the video check all read
    // services_. Without a source the services set earlier stay in use.
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    DummyPopup::OnShowing(inData, completionAware);
    const Popups::PopupServices& popupServices = PopupEnvironment::Current();
    popupServices.PlaySound(Audio::AudioIndex::negative_sound);
    const OutOfMovesController* controller = services_.controller.Get();
    const std::int64_t price = controller != nullptr ? controller->MovesPrice() : 0;
    SendDialogEvent(price);
    if (Engine::UI::TextLabel* label = descriptionText.Get()) {
        const std::string localized = Localization::LocalizationExtensions::GetString(
            popupServices.localization.get(), DescriptionKey, DescriptionDefault);
        label->SetText(Description(localized, price));
    }
    bool canShowVideo = false;
    if (services_.ads) {
        canShowVideo = services_.ads->CanShowRewardedVideo(AdPlacement);
    } else {
        Engine::Debug::LogError(NoAdsLog, this);
    }
    UISafeTool::SetSceneItemActive(rewardedVideoButton.Get(), canShowVideo);
}

void OutOfMovesPopup::SendDialogEvent(std::int64_t price) const {
    Analytics::IAnalyticsProvider* provider = PopupEnvironment::Current().eventManager.get();
    if (provider == nullptr) {
        return;
    }
    auto event = Analytics::AnalyticsExtensions::GetEventBuilder(*provider, EventName);
    event.AddParameter("sku_id", "Moves")
        .AddParameter("sku_amount", OutOfMovesController::MovesForCoins)
        .AddParameter("sku_cost", price);
    // The level figures are added only on the level screen with a running level; elsewhere the
    // event still goes out with just the offer's three values.
    const bool onLevelScreen = services_.navigation && services_.navigation->CurrentScreenId() == "game";
    if (onLevelScreen && services_.screens) {
        if (const std::optional<RunningLevel> level = services_.screens->CurrentLevel()) {
            event.AddParameter("level_config_id", level->levelConfigId)
                .AddParameter("level_id", level->levelId)
                .AddParameter("remaining_moves", level->turnsLeft)
                .AddParameter("game_funnel_id", level->gameFunnelId);
        }
    }
    event.Send();
}

void OutOfMovesPopup::OnBuyClicked() {
    PopupEnvironment::Current().PlaySound(Audio::AudioIndex::level_loading);
    if (OutOfMovesController* controller = services_.controller.Get()) {
        controller->BuyMoves();
    }
}

void OutOfMovesPopup::OnRewardedVideoClicked() {
    if (!services_.ads) {
        return;
    }
    Engine::ObjectPtr<OutOfMovesPopup> self(this);
    // Copied now because the reward may arrive after this popup is gone or its services were
    // replaced; the moves are then still awarded through the controller that was current at the
    // click.
    Engine::ObjectPtr<OutOfMovesController> controller = services_.controller;
    const std::shared_ptr<const Funnel> funnel = Funnel::Create(VideoSource, VideoTrigger, std::nullopt);
    services_.ads->ShowRewardedVideo(AdPlacement, VideoSource, funnel, [self, controller] {
        if (OutOfMovesController* offer = controller.Get()) {
            offer->RewardMovesByVideo();
        }
        if (OutOfMovesPopup* popup = self.Get()) {
            // Hides the popup even when the controller is gone or the award failed, cases in which
            // RewardMovesByVideo hides nothing.
            popup->Hide(false);
        }
    });
}

void OutOfMovesPopup::OnHideButton() {
    // Once the popup no longer shows, a further close request stops here, so the level is not
    // failed a second time.
    if (!IsShowing()) {
        return;
    }
    if (OutOfMovesController* controller = services_.controller.Get()) {
        controller->ClosePopup(true);
    }
    // Needed for the case without a controller, where nothing above has hidden the popup.
    Hide(true);
}

} // namespace Corvella::Tillora
