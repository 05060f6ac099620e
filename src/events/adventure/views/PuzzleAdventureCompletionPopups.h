#pragma once

// The end of a picture: after its last piece the congratulation ("puzzle_adventure_congratulation_popup") shows
// the finished picture; its claim hides it (cancelled) and opens the reward popup ("puzzle_adventure_reward_popup"),
// whose claim hides it (cancelled) and presents the campaign's reward. The reward was granted with the last piece
// (PuzzleAdventureFeature::OpenPiece): these popups only show it, so closing them, or a kill while they show, never
// pays it again nor loses it. Parts by name: Window/Picture (the congratulation's Image), Window/Claim (Button);
// the reward popup's Window/Reward label shows the reward's text.

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/ui/UILayoutLoader.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class PuzzleAdventureCongratulationsPopupInData final : public Popups::IPopupData {
public:
    std::string LocationImageUrl;
};

class PuzzleAdventureCongratulationsPopup
    : public Popups::GenericPopup<PuzzleAdventureCongratulationsPopupInData, Popups::DummyPopupData> {
public:
    PuzzleAdventureCongratulationsPopup() = default;
    PuzzleAdventureCongratulationsPopup(const PuzzleAdventureCongratulationsPopup& other) : GenericPopup(other) {}

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<PuzzleAdventureCongratulationsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    EventSubscription claim_;
};

class PuzzleAdventureRewardPopup : public Popups::DummyPopup {
public:
    PuzzleAdventureRewardPopup() = default;
    PuzzleAdventureRewardPopup(const PuzzleAdventureRewardPopup& other) : DummyPopup(other) {}

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    EventSubscription claim_;
};

} // namespace Corvella::Tillora::Presentation
