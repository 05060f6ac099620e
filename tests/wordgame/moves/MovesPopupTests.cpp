/*
 * Drives the moves popups through the MovesTest scene: a tap on the counter, the numbered word
 * list, and an offer popup built from its shipped JSON template. A press is simulated by invoking
 * a button's click event. Frames are then run so that the show or hide can finish, and the outcome
 * is read from the popup, the coin balance and the recording fakes.
 */
#include "wordgame/moves/MovesFixture.h"

#include "wordgame/moves/ExtraMovesPopup.h"
#include "wordgame/moves/MovesButtonUI.h"
#include "wordgame/moves/MovesPopupLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(MovesTest, TappingTheCounterOpensTheMovesIntroduction) {
    auto* intro = ScenePopup(Popups::PopupID::moves_intro);
    auto* button = counter->AddComponent<Engine::UI::Button>();
    auto* tap = counter->AddComponent<MovesButtonUI>();
    // The frame has to run before the tap: the test never assigns tap->button itself, and the next
    // check expects it to refer to the Button on the same object by then.
    Frame(0.01f);
    ASSERT_EQ(tap->button.Get(), button);
    button->OnClick().Invoke();
    Run(0.5);
    ASSERT_TRUE(intro->IsShowing());
    const auto& eventData = intro->EventData();
    ASSERT_NE(eventData, nullptr);
    EXPECT_EQ(eventData->Name, "moves_intro");
    EXPECT_FALSE(eventData->IsInapp);
    EXPECT_EQ(eventData->TriggerPlace, "MovesButtonClick");
    EXPECT_EQ(eventData->Trigger, "icon_clicked");
    EXPECT_EQ(journal[0], "popup:OnShowing(none)");

    // Deactivated and activated again, the counter still opens the popup once per tap.
    intro->Hide(true);
    Run(0.5);
    counter->SetActive(false);
    counter->SetActive(true);
    button->OnClick().Invoke();
    // One listener after the off and on cycle means that activation neither lost the click handler
    // nor added a second one, which would show the popup twice per tap.
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
    EXPECT_TRUE(intro->IsShowing());
}

TEST_F(MovesTest, TheExtraMovesPopupListsTheWordsNumberedFromOne) {
    auto* extra = ScenePopup<ExtraMovesPopup>(Popups::PopupID::none);
    extra->wordsText.Reset(extra->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
    extra->Show(std::make_shared<ExtraMovesPopupInData>(std::vector<std::string>{"SUN", "MOON", "STAR"}), nullptr,
                nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(extra->wordsText->Text(), "1. SUN\n2. MOON\n3. STAR");
    EXPECT_EQ(ExtraMovesPopup::WordLines({}), "");
}

TEST_F(MovesTest, TheShippedOfferTemplateBuysAndGivesUp) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    MovesPopupLayouts::Register(*loader, [this] {
        return OutOfMovesPopupServices{offer, videos, screens, navigation};
    });
    manager->SetLayoutLoader(loader);
    // Emptied before ShippedTemplate runs, so that the Show below resolves out_of_moves to the
    // template and not to an earlier entry.
    manager->popupInfos.clear();
    ShippedTemplate(Popups::PopupID::out_of_moves, "out_of_moves_popup.json");
    SetCoins(300);

    ASSERT_TRUE(manager->Show(Popups::PopupID::out_of_moves));
    Run(1);
    auto* shipped = dynamic_cast<OutOfMovesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::out_of_moves));
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->IsShowing());
    EXPECT_EQ(shipped->descriptionText->Text(), "Add <color=#cd3449>5</color> moves and instant help for 100 coins");
    shipped->buyButton->OnClick().Invoke();
    Run(1);
    // The first tier costs 100, so 300 coins become 200.
    EXPECT_EQ(Coins(), 200);
    EXPECT_FALSE(manager->HasActivePopups());

    ASSERT_TRUE(manager->Show(Popups::PopupID::out_of_moves));
    Run(1);
    // Looked up again after the second Show, because the test does not rely on the first instance
    // surviving its hide.
    shipped = dynamic_cast<OutOfMovesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::out_of_moves));
    ASSERT_NE(shipped, nullptr);
    shipped->closeButton->OnClick().Invoke();
    Run(1);
    // The count covers both openings: the purchase added no failure, the close button added one.
    EXPECT_EQ(screens->screen.fails, 1);
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Testing
