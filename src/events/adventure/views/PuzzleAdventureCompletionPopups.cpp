/*
 * Drives the two claim steps after a finished picture. Each popup subscribes to its claim button
 * when it shows and drops the subscription when it hides, so a popup shown again has one handler.
 * The handlers hold an object pointer to their popup and hide it before they hand on to the popup
 * manager or to PresentReward. Buttons, labels and services are looked up as optional parts, and a
 * missing one skips its step.
 */
#include "events/adventure/views/PuzzleAdventureCompletionPopups.h"

#include "events/adventure/views/PuzzleAdventurePopup.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Returns null when the popup, its Window/Claim child or the Button on it is missing; both callers
// then leave the popup without a claim handler.
Engine::UI::Button* ClaimOf(Engine::GameObject* popup) {
    Engine::GameObject* claim = popup != nullptr ? popup->FindChild("Window/Claim") : nullptr;
    return claim != nullptr ? claim->GetComponent<Engine::UI::Button>() : nullptr;
}

} // namespace

void PuzzleAdventureCongratulationsPopup::OnShowing(std::shared_ptr<PuzzleAdventureCongratulationsPopupInData> inData,
                                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    Engine::ObjectPtr<PuzzleAdventureCongratulationsPopup> self(this);
    if (Engine::UI::Button* claim = ClaimOf(GetGameObject())) {
        claim_ = claim->OnClick().Subscribe([self] {
            if (!self) {
                return;
            }
            // Hidden first, so the reward popup is asked for with this one already on its way out.
            self->Hide(true);
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                manager->Show(Popups::PopupID::puzzle_adventure_reward_popup);
            }
        });
    }
    // Without an address the layout's own picture stays in place.
    if (inData && !inData->LocationImageUrl.empty()) {
        LoadPicture(GetGameObject()->FindChild("Window/Picture"), inData->LocationImageUrl);
    }
}

void PuzzleAdventureCongratulationsPopup::OnHiding() {
    claim_.Dispose();
    GenericPopup::OnHiding();
}

void PuzzleAdventureCongratulationsPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<PuzzleAdventureCongratulationsPopup>(loader, "PuzzleAdventureCongratulationsPopup");
}

void PuzzleAdventureRewardPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                           std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    const auto campaign = services.Feature ? services.Feature->CurrentCampaign() : nullptr;
    Engine::GameObject* text = GetGameObject()->FindChild("Window/Reward");
    if (auto* label = text != nullptr ? text->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        // Without a campaign or a RewardText service the label is cleared, so no text from the
        // layout or an earlier showing stays.
        label->SetText(campaign && services.RewardText ? services.RewardText(*campaign->Reward()) : std::string());
    }
    Engine::ObjectPtr<PuzzleAdventureRewardPopup> self(this);
    if (Engine::UI::Button* claim = ClaimOf(GetGameObject())) {
        claim_ = claim->OnClick().Subscribe([self] {
            if (!self) {
                return;
            }
            self->Hide(true);
            // Services and campaign are read again at the press, since either may have changed
            // while the popup was open. An empty reward is not presented.
            const PuzzleAdventureViewServices& now = PuzzleAdventureViewServices::Current();
            const auto current = now.Feature ? now.Feature->CurrentCampaign() : nullptr;
            if (current && !current->Reward()->IsEmpty() && now.PresentReward) {
                now.PresentReward(*current->Reward(), Funnel::CreateDefault(), false);
            }
        });
    }
}

void PuzzleAdventureRewardPopup::OnHiding() {
    claim_.Dispose();
    DummyPopup::OnHiding();
}

void PuzzleAdventureRewardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<PuzzleAdventureRewardPopup>(loader, "PuzzleAdventureRewardPopup");
}

} // namespace Corvella::Tillora::Presentation
