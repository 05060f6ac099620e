/*
 * Shows the campaign's progress on a map tile and leads a press into the campaign. The button's
 * listener lives from OnEnable to OnDisable, and Enter closes the navigation popup before it calls
 * the way in.
 */
#include "tasks/lobby/FarmNavigationPuzzleItemUI.h"

#include "platform/engine/Component.h"

namespace Corvella::Tillora {

// Maps the handles to the clone's own parts, since tiles are made by instantiating a template.
void FarmNavigationPuzzleItemUI::OnCloned(const Engine::CloneMap& map) {
    enterButton.Reset(map.Remap(enterButton.Get()));
    scoreText.Reset(map.Remap(scoreText.Get()));
    mainProgressBar.Reset(map.Remap(mainProgressBar.Get()));
}

void FarmNavigationPuzzleItemUI::OnEnable() {
    if (!enterButton) {
        return;
    }
    // The way in may be set after the tile is enabled (the farms tab sets a built tile up); a press without it
    // does nothing.
    Engine::ObjectPtr<FarmNavigationPuzzleItemUI> self(this);
    enterButton->OnClick().AddListener([self] {
        if (auto* tile = self.Get(); tile != nullptr && tile->EnterAdventure) {
            tile->Enter();
        }
    });
}

void FarmNavigationPuzzleItemUI::OnDisable() {
    if (enterButton) {
        // Without this each further enabling would add one more listener, and one press would
        // enter several times. It also removes listeners that others have put on the button.
        enterButton->OnClick().RemoveAllListeners();
    }
}

void FarmNavigationPuzzleItemUI::SetupProgress(std::int32_t max, std::int32_t current) {
    if (mainProgressBar) {
        mainProgressBar->SetRange(0, static_cast<float>(max));
        mainProgressBar->SetValue(static_cast<float>(current));
    }
    if (scoreText) {
        // A current of 3 and a max of 10 read "3/10".
        scoreText->SetText(std::to_string(current) + "/" + std::to_string(max));
    }
}

void FarmNavigationPuzzleItemUI::Enter() {
    // Called directly, this hides the map even if no way in is set; the button's listener checks
    // for one first.
    if (services_.Popups.Hide) {
        services_.Popups.Hide(Popups::PopupID::farm_navigation, true, nullptr);
    }
    if (EnterAdventure) {
        EnterAdventure();
    }
}

} // namespace Corvella::Tillora
