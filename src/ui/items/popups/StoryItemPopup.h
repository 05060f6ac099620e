#pragma once

// The story item popup: an item picture, its description and the reward amount, with a claim button that
// closes it (not cancelled). While it shows, the lobby's HUD is hidden.
//
// Layout component "StoryItemPopup" (besides the shared popup members): paths coinHeadText,
// itemDescriptionText, rewardText (labels), itemImage (image), claimButton (button).

#include "ui/items/popups/ILobbyHudVisibility.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class StoryItemPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData>,
                       public Engine::UI::ITextPresentable {
public:
    StoryItemPopup() = default;
    StoryItemPopup(const StoryItemPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> coinHeadText;
    Engine::ObjectPtr<Engine::UI::TextLabel> itemDescriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> rewardText;
    Engine::ObjectPtr<Engine::UI::Image> itemImage;
    Engine::ObjectPtr<Engine::UI::Button> claimButton;
    // The lobby's HUD (none: nothing is hidden).
    std::shared_ptr<ILobbyHudVisibility> lobbyHud;

    using GenericPopup::Hide;
    void Hide(bool cancelled) override;
    // Closes, not cancelled.
    void Claim();
    // The picture (a sprite name), the description and the reward in decimal.
    void SetState(std::int32_t reward, const std::string& itemIcon, const std::string& itemDescription);

    // "<description>", "Reward <n>", "[Claim]".
    std::vector<std::string> PresentText() const override;

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
};

} // namespace Corvella::Tillora
