/*
 * Shows a story reward and hides the lobby HUD meanwhile. SetState fills the picture and labels,
 * OnShowing and OnHiding switch the HUD, and the claim button goes through Claim to Hide(false).
 * PresentText reads the labels back, so it reports what they hold at that moment.
 */
#include "ui/items/popups/StoryItemPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The widget pointers copied here still name the source's widgets until OnCloned remaps them.
// lobbyHud is shared by source and clone and needs no remapping.
StoryItemPopup::StoryItemPopup(const StoryItemPopup& other)
    : GenericPopup(other), ITextPresentable(other), coinHeadText(other.coinHeadText),
      itemDescriptionText(other.itemDescriptionText), rewardText(other.rewardText), itemImage(other.itemImage),
      claimButton(other.claimButton), lobbyHud(other.lobbyHud) {}

void StoryItemPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    coinHeadText.Reset(map.Remap(coinHeadText.Get()));
    itemDescriptionText.Reset(map.Remap(itemDescriptionText.Get()));
    rewardText.Reset(map.Remap(rewardText.Get()));
    itemImage.Reset(map.Remap(itemImage.Get()));
    claimButton.Reset(map.Remap(claimButton.Get()));
}

void StoryItemPopup::Start() {
    GenericPopup::Start();
    // Added in Start rather than in OnShowing, so showing the popup again does not stack a second
    // claim listener. The ObjectPtr lets a late press find the popup gone.
    Engine::ObjectPtr<StoryItemPopup> self(this);
    UISafeTool::AddListenerToButton(claimButton.Get(), [self] {
        if (StoryItemPopup* popup = self.Get()) {
            popup->Claim();
        }
    });
}

void StoryItemPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    if (lobbyHud) {
        lobbyHud->HideHud();
    }
}

void StoryItemPopup::OnHiding() {
    GenericPopup::OnHiding();
    // This has to mirror OnShowing: without it the HUD would stay hidden after the popup closes.
    if (lobbyHud) {
        lobbyHud->ShowHud();
    }
}

void StoryItemPopup::Hide(bool cancelled) {
    GenericPopup::Hide(cancelled);
}

void StoryItemPopup::Claim() {
    Hide(false);
}

void StoryItemPopup::SetState(std::int32_t reward, const std::string& itemIcon, const std::string& itemDescription) {
    UISafeTool::SetImageSprite(itemImage.Get(), itemIcon);
    UISafeTool::SetText(itemDescriptionText.Get(), itemDescription);
    // coinHeadText is not touched, so it keeps its text whatever the reward.
    UISafeTool::SetText(rewardText.Get(), std::to_string(reward));
}

std::vector<std::string> StoryItemPopup::PresentText() const {
    std::vector<std::string> lines;
    if (const Engine::UI::TextLabel* description = itemDescriptionText.Get()) {
        lines.push_back(description->Text());
    }
    if (const Engine::UI::TextLabel* reward = rewardText.Get()) {
        // A reward of 250 set through SetState reads "Reward 250" here. A missing label drops its
        // line, while the claim line is always added.
        lines.push_back("Reward " + reward->Text());
    }
    lines.emplace_back("[Claim]");
    return lines;
}

} // namespace Corvella::Tillora
