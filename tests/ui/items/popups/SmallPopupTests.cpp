/*
 * Takes two small popups from Show through a button press to the closing callback, and checks a
 * service provider that has no application root. The closing callback and the fake HUD write to
 * one journal. TakeJournal returns its lines and empties it, so each phase is checked apart, and
 * the order of the lines shows what happened first. Run gives the popup time to finish opening or
 * closing between steps.
 */
#include "ui/items/popups/ProductPurchasedPopup.h"
#include "ui/items/popups/ServiceProviderBehaviour.h"
#include "ui/items/popups/StoryItemPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Popups::PopupID;

// Keeps the journal by reference, so the journal must outlive any popup that holds this HUD.
class JournalHud final : public ILobbyHudVisibility {
public:
    explicit JournalHud(std::vector<std::string>& journal) : journal_(journal) {}
    void HideHud() override { journal_.push_back("hud hidden"); }
    void ShowHud() override { journal_.push_back("hud shown"); }

private:
    std::vector<std::string>& journal_;
};

class SmallPopupTest : public Popups::Testing::PopupTest {
protected:
    // Works for any popup type with a game object. The button is only created here; the caller
    // still has to assign it to the popup's field.
    template <typename T> Engine::UI::Button* ButtonUnder(T* popup, const std::string& name) {
        GameObject* go = GameObject::Create(name, popup->GetGameObject());
        go->AddComponent<Engine::UI::RectTransform>();
        go->AddComponent<Engine::UI::Image>();
        return go->AddComponent<Engine::UI::Button>();
    }
};

TEST_F(SmallPopupTest, TheBackButtonClosesThePurchaseConfirmationAsCancelledAndIsReleasedOnHide) {
    auto* popup = ScenePopup<ProductPurchasedPopup>(PopupID::product_purchased);
    Engine::UI::Button* back = ButtonUnder(popup, "Back");
    popup->backButton.Reset(back);
    ASSERT_TRUE(manager->Show(PopupID::product_purchased, std::make_shared<ProductPurchaseInData>(true), Closed()));
    Run(0.5);
    EXPECT_TRUE(popup->Data()->IsSkipDelay);
    // Drops the lines written while opening, so that the first line after the press is the closing
    // one.
    TakeJournal();
    back->Press();
    Run(0.5);
    const auto journalAfter = TakeJournal();
    ASSERT_FALSE(journalAfter.empty());
    EXPECT_EQ(journalAfter.front().rfind("closed(cancelled=1", 0), 0u) << journalAfter.front();
    // The popup is already hidden, so a second press must reach no handler and leave the journal
    // empty.
    back->Press();
    Run(0.5);
    EXPECT_TRUE(TakeJournal().empty());
}

// SetState supplies the content before Show, which gets null data. The third argument is the text
// that appears; the key does not.
TEST_F(SmallPopupTest, TheStoryItemPopupHidesTheHudWhileShownAndClaimClosesIt) {
    auto* popup = ScenePopup<StoryItemPopup>(PopupID::achievement);
    Engine::UI::Button* claim = ButtonUnder(popup, "Claim");
    popup->claimButton.Reset(claim);
    for (const char* name : {"Description", "Reward"}) {
        GameObject* go = GameObject::Create(name, popup->GetGameObject());
        go->AddComponent<Engine::UI::RectTransform>();
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        (std::string(name) == "Reward" ? popup->rewardText : popup->itemDescriptionText).Reset(label);
    }
    // Set before Show, because the HUD is hidden during opening.
    popup->lobbyHud = std::make_shared<JournalHud>(journal);
    popup->SetState(250, "story_key", "An old key");
    EXPECT_EQ(popup->PresentText(), (std::vector<std::string>{"An old key", "Reward 250", "[Claim]"}));

    ASSERT_TRUE(manager->Show(PopupID::achievement, nullptr, Closed()));
    Run(0.5);
    auto shown = TakeJournal();
    // Searches all the lines, as opening may write others around this one.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "hud hidden"), shown.end());
    claim->Press();
    Run(0.5);
    auto hidden = TakeJournal();
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "hud shown"), hidden.end());
    ASSERT_FALSE(hidden.empty());
    // Claiming closes without the cancelled flag, unlike the back button of the purchase popup.
    // This line comes first, so the HUD returns only after the closing callback.
    EXPECT_EQ(hidden.front().rfind("closed(cancelled=0", 0), 0u) << hidden.front();
}

// Both lookups give an empty result when no root exists, so callers have to check for null.
TEST_F(SmallPopupTest, TheServiceProviderHasNothingWithoutAnApplicationRoot) {
    auto* provider = GameObject::Create("Services")->AddComponent<ServiceProviderBehaviour>();
    EXPECT_FALSE(provider->GetServiceObject(typeid(int)));
    EXPECT_EQ(provider->GetService(typeid(int)), nullptr);
}

} // namespace
} // namespace Corvella::Tillora
