/*
 * Keeps a lobby button in step with the rush by polling: Update feeds frame time to Advance, which
 * calls UpdateState about once a second, and the setters call it at once so that a new view or
 * service shows without delay. StageLabel decides both the text and whether the button shows at
 * all. A press does not rely on what was last drawn but asks the feature again, since the picture
 * may be a second old.
 */
#include "wordgame/levelrush/LevelRushLobbyButtonController.h"

#include "wordgame/levelrush/LevelRushMainPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "player/tools/AppTools.h"

namespace Corvella::Tillora::Presentation {

std::optional<std::string> LevelRushLobbyButtonController::StageLabel(LevelRushFeature& feature,
                                                                      const LevelRushLocalize& localize) {
    std::shared_ptr<LevelRushCampaign> campaign;
    if (!feature.TryGetCampaign(campaign) || !campaign) {
        return std::nullopt;
    }
    // Progress comes before the failure flag, so a rush that failed once and counts again shows
    // its stage. With progress but no current stage the label falls back to stage 1.
    if (campaign->Progress() != 0) {
        const LevelRushStage* stage = campaign->CurrentStage();
        return LevelRushLocalizationContainer::GetStageLabel(stage ? stage->ID() : 1, localize);
    }
    return campaign->IsEverFailed() ? LevelRushLocalizationContainer::GetNoRushText(localize)
                                    : LevelRushLocalizationContainer::GetNewText(localize);
}

void LevelRushLobbyButtonController::SetView(Engine::UI::Button* button, Engine::UI::TextLabel* label,
                                             Engine::GameObject* offline) {
    // The old subscription goes first, or a replaced button would still press this controller.
    press_.Dispose();
    button_.Reset(button);
    label_.Reset(label);
    offline_.Reset(offline);
    if (button != nullptr) {
        Engine::ObjectPtr<LevelRushLobbyButtonController> self(this);
        press_ = button->OnClick().Subscribe([self] {
            if (LevelRushLobbyButtonController* controller = self.Get()) {
                controller->OnPressed();
            }
        });
    }
    UpdateState();
}

void LevelRushLobbyButtonController::SetIcon(Engine::UI::Image* icon, LevelRushDataContainer container) {
    icon_.Reset(icon);
    dataContainer_ = std::move(container);
    UpdateState();
}

// Null becomes an empty set of services, so `services_` is never null and the code below reads it
// unchecked.
void LevelRushLobbyButtonController::SetServices(std::shared_ptr<const LevelRushLobbyButtonServices> services) {
    services_ = services ? std::move(services) : std::make_shared<const LevelRushLobbyButtonServices>();
    UpdateState();
}

void LevelRushLobbyButtonController::OnDestroy() {
    press_.Dispose();
}

void LevelRushLobbyButtonController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void LevelRushLobbyButtonController::Advance(float seconds) {
    sinceUpdate_ += seconds;
    if (sinceUpdate_ >= UpdateInterval) {
        // The excess is dropped, not carried over: one frame of 2.5 seconds gives one refresh, not
        // two.
        sinceUpdate_ = 0;
        UpdateState();
    }
}

void LevelRushLobbyButtonController::UpdateState() {
    Engine::UI::Button* button = button_.Get();
    if (button == nullptr) {
        return;
    }
    const auto feature = services_->Feature.lock();
    const std::optional<std::string> label = feature ? StageLabel(*feature, services_->Localized) : std::nullopt;
    button->GetGameObject()->SetActive(label.has_value());
    if (!label) {
        return;
    }
    if (Engine::UI::TextLabel* text = label_.Get()) {
        text->SetText(*label);
    }
    if (Engine::UI::Image* icon = icon_.Get()) {
        std::shared_ptr<LevelRushCampaign> campaign;
        const LevelRushStage* stage =
            feature->TryGetCampaign(campaign) && campaign ? campaign->CurrentStage() : nullptr;
        // Stage ids count from 1 and crowns from 0, so stage 2 takes the crown at index 1. No
        // stage or no crown hides the picture, even where the label falls back to stage 1.
        const std::optional<std::string> crown = stage ? dataContainer_.GetCrowIcon(stage->ID() - 1) : std::nullopt;
        icon->GetGameObject()->SetActive(crown.has_value());
        if (crown) {
            icon->SetSprite(*crown);
        }
    }
    if (Engine::GameObject* offline = offline_.Get()) {
        offline->SetActive(feature->IsPaused());
    }
}

void LevelRushLobbyButtonController::OnPressed() {
    const auto feature = services_->Feature.lock();
    if (!feature || !feature->IsInitialized() ||
        (services_->IsPlacementQueueBusy && services_->IsPlacementQueueBusy())) {
        return;
    }
    const auto funnel = AppTools::CreateIconClicked(
        services_->GameModeId ? std::optional(services_->GameModeId()) : std::nullopt, LevelRushFeature::FeatureTag);
    if (feature->IsPaused()) {
        if (services_->ShowNoConnection) {
            services_->ShowNoConnection();
        }
        return;
    }
    std::shared_ptr<LevelRushCampaign> campaign;
    if (!feature->TryGetCampaign(campaign)) {
        return;
    }
    // The click is sent before the popup is invoked, and only past the checks above, so a press
    // while paused sends nothing here.
    feature->SendIconClicked(funnel);
    if (services_->Invoke) {
        services_->Invoke(std::make_shared<LevelRushMainPopupAction>(campaign, nullptr, funnel, services_->Lobby));
    }
}

} // namespace Corvella::Tillora::Presentation
