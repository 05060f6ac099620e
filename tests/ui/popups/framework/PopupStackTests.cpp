/*
 * Checks what the popup manager keeps loaded and which open popups it closes, using real layout
 * files and a fake game manager. The tests register popups as templates or scene objects, show and
 * hide them through the manager, and step frames so that loads and closes can finish. Results are
 * read from the manager's queries, the addressable reference counts, the log and the fixture's
 * shared journal. Since that journal keeps growing, tests empty it with TakeJournal before the
 * step whose entries they compare. The game mode lives in the fake and must be set before the hide
 * that depends on it.
 */
#include "PopupTestSupport.h"

#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

namespace Corvella::Popups::Testing {
namespace {

using Engine::LogType;

// Joins the bits of two modes, so that one registry entry can be kept in both; the casts are
// needed because GameMode has no `|` of its own here.
GameMode Modes(GameMode a, GameMode b) {
    return static_cast<GameMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

class PopupMemoryTest : public PopupTest {
protected:
    // Loaded and shown once, then hidden again.
    void LoadAndClose(PopupID id) {
        // Show only starts the load of a template. The frame after it brings the popup onto the
        // stack, and the frame after the hide lets the manager decide whether to keep the
        // instance.
        ASSERT_TRUE(manager->Show(id));
        Frame();
        ASSERT_TRUE(manager->HasActivePopup(id));
        manager->HidePopupByID(id, false);
        Frame();
    }
};

TEST_F(PopupMemoryTest, APopupClosedInAModeItsEntryKeepsStaysLoadedAndIsDestroyedInAnyOther) {
    TemplatePopup(PopupID::daily_bonus, "journal_popup", JournalLayout(), GameMode::Vistara);
    gameManager->mode = GameMode::Vistara;
    LoadAndClose(PopupID::daily_bonus);
    APopup* kept = manager->GetPopupByIdIfLoaded(PopupID::daily_bonus);
    ASSERT_NE(kept, nullptr);
    // The hidden instance still holds its template, which is why the count is 1 and not 0.
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 1);

    // Shown again without a load, and closed in the level: destroyed and its template released.
    gameManager->mode = GameMode::Word;
    ASSERT_TRUE(manager->Show(PopupID::daily_bonus));
    EXPECT_TRUE(manager->HasActivePopup(PopupID::daily_bonus)) << "shown at once from the loaded instance";
    manager->HidePopupByID(PopupID::daily_bonus, false);
    Frame();
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::daily_bonus), nullptr);
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 0);
    EXPECT_EQ(container->ChildCount(), 0u);
}

TEST_F(PopupMemoryTest, AModeSwitchReleasesWhatTheModeDoesNotKeepAndPreloadsWhatItKeeps) {
    // The three masks cover each outcome of a switch to Word: the first popup is dropped, the
    // other two are kept. Only daily_bonus is loaded beforehand, so there is one instance to
    // release and there are two to preload.
    TemplatePopup(PopupID::daily_bonus, "lobby_popup", JournalLayout(), GameMode::Vistara);
    TemplatePopup(PopupID::weekly_bonus, "lobby_popup_2", JournalLayout(), Modes(GameMode::Vistara, GameMode::Word));
    TemplatePopup(PopupID::out_of_moves, "level_popup", JournalLayout(), GameMode::Word);
    ScenePopup(PopupID::settings);
    gameManager->mode = GameMode::Vistara;
    LoadAndClose(PopupID::daily_bonus);
    // Drops the entries of the first show, so that the empty journal expected after the preload
    // proves that no OnShowing ran.
    TakeJournal();

    gameManager->mode = GameMode::Word;
    manager->PrepareForGameMode(GameMode::Word);
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::daily_bonus), nullptr) << "not kept in a level: released";
    EXPECT_TRUE(manager->IsCreating(PopupID::weekly_bonus));
    EXPECT_TRUE(manager->IsCreating(PopupID::out_of_moves));
    // A show during the preload is refused, not deferred.
    EXPECT_FALSE(manager->Show(PopupID::out_of_moves, nullptr, Closed()));
    Frame();
    for (PopupID id : {PopupID::weekly_bonus, PopupID::out_of_moves}) {
        APopup* preloaded = manager->GetPopupByIdIfLoaded(id);
        ASSERT_NE(preloaded, nullptr) << PopupIDs::ToString(id);
        EXPECT_FALSE(preloaded->GetGameObject()->ActiveSelf()) << "loaded, not shown";
    }
    EXPECT_FALSE(manager->HasActivePopups());
    EXPECT_EQ(TakeJournal(), Journal{});

    // Going back reverses the roles: out_of_moves is kept in Word alone and goes, weekly_bonus has
    // both bits and stays, and daily_bonus has to be loaded anew. No frame has run yet, so it is
    // still being created.
    manager->PrepareForGameMode(GameMode::Vistara);
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::out_of_moves), nullptr);
    EXPECT_NE(manager->GetPopupByIdIfLoaded(PopupID::weekly_bonus), nullptr);
    EXPECT_NE(manager->GetPopupByIdIfLoaded(PopupID::settings), nullptr) << "scene popups are never released";
    EXPECT_TRUE(manager->IsCreating(PopupID::daily_bonus));
}

TEST_F(PopupMemoryTest, AModeSwitchLeavesAShownPopupAlone) {
    TemplatePopup(PopupID::daily_bonus, "journal_popup", JournalLayout(), GameMode::Vistara);
    gameManager->mode = GameMode::Vistara;
    ASSERT_TRUE(manager->Show(PopupID::daily_bonus));
    Frame();
    // The entry keeps this popup in Vistara only, so a hidden instance would be released here;
    // being on the stack is what saves it.
    manager->PrepareForGameMode(GameMode::Word);
    EXPECT_TRUE(manager->HasActivePopup(PopupID::daily_bonus));
    EXPECT_NE(manager->GetPopupByIdIfLoaded(PopupID::daily_bonus), nullptr);
}

TEST_F(PopupMemoryTest, AHideAskedForDuringTheLoadReachesTheFreshInstanceAndTheShowStillRuns) {
    TemplatePopup(PopupID::level_failed, "journal_popup", JournalLayout());
    ASSERT_TRUE(manager->Show(PopupID::level_failed));
    // No frame has passed since Show, so there is no instance yet for this hide to act on. The
    // popup must still be open once the load is done.
    manager->HidePopupByID(PopupID::level_failed, true);
    Frame();
    EXPECT_TRUE(manager->HasActivePopup(PopupID::level_failed));
}

TEST_F(PopupMemoryTest, LoadingWithoutShowingHandsOutThePopupOnce) {
    TemplatePopup(PopupID::level_failed, "journal_popup", JournalLayout());
    std::vector<APopup*> loaded;
    // Collects the popups handed out. It is passed to both calls below, so a second delivery would
    // show up as a second element.
    const auto handler = [&loaded](APopup* popup, const PopupLoadData& request) {
        EXPECT_EQ(request.popupEventData->TriggerPlace, "PopupManager::LoadPopup");
        loaded.push_back(popup);
    };
    EXPECT_TRUE(manager->LoadPopup("level_failed", handler));
    // The answer is true although this request's handler is dropped: the popup is already on its
    // way, and only the first handler gets it.
    EXPECT_TRUE(manager->LoadPopup(PopupID::level_failed, handler)) << "dropped while loading";
    Frame();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0], nullptr);
    EXPECT_FALSE(manager->HasActivePopups());
    // rate_us has no registry entry in this test, so there is nothing to load and the call answers
    // false.
    EXPECT_FALSE(manager->LoadPopup(PopupID::rate_us, handler));
}

TEST_F(PopupMemoryTest, ReinitGivesTheTemplatesBackAndInitialisesAgain) {
    TemplatePopup(PopupID::daily_bonus, "journal_popup", JournalLayout(), GameMode::Vistara);
    gameManager->mode = GameMode::Vistara;
    LoadAndClose(PopupID::daily_bonus);
    ASSERT_EQ(addressables->ReferenceCount("journal_popup"), 1);
    // The popup is loaded but hidden here, so its template still has one reference for Reinit to
    // give back.
    manager->Reinit();
    EXPECT_TRUE(manager->IsInited());
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 0);
    // A later release of the instance finds its handle already given back.
    manager->PrepareForGameMode(GameMode::Word);
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::daily_bonus), nullptr);
    // Still 0 after the instance is gone: the reference returned by Reinit is not returned a
    // second time.
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 0);
}

TEST_F(PopupMemoryTest, APopupOutsideTheRegistryReportsItsReleaseAsUnknown) {
    // Built by hand instead of through ScenePopup, which would add a registry entry. The popup has
    // an ID, but the manager's list does not know it, so the release at the end of the hide finds
    // no entry.
    Engine::GameObject* go = Engine::GameObject::Create("Loose", container);
    go->SetActive(false);
    go->AddComponent<Engine::UI::CanvasGroup>();
    auto* loose = go->AddComponent<JournalPopup>();
    loose->Initialize(PopupID::rate_us);
    loose->ShowAsync(nullptr);
    loose->Hide(false);
    Frame();
    EXPECT_TRUE(log->Contains(LogType::Error, "Release : No such popup rate_us"));
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::rate_us), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Warning, "GetPopupByIdIfLoaded : No such popup rate_us"));
}

// Adds nothing to the fixture; a type of its own gives these tests their own suite name.
class PopupBackKeyTest : public PopupTest {};

TEST_F(PopupBackKeyTest, CloseActivePopupAnswersWhetherPopupsWereOpenAndClosesOnlyWhatAllowsIt) {
    EXPECT_FALSE(manager->CloseActivePopup());
    JournalPopup* bottom = ScenePopup(PopupID::settings);
    // The popup underneath would allow closing, so if the manager searched downwards past the top
    // one, this popup would wrongly close.
    bottom->canAndroidBackClosePopup = true;
    JournalPopup* top = ScenePopup(PopupID::rate_us);
    ASSERT_TRUE(manager->Show(PopupID::settings));
    ASSERT_TRUE(manager->Show(PopupID::rate_us, nullptr, Closed()));
    TakeJournal();
    // True means that popups were open, not that one was closed: the top popup refuses and both
    // stay.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(top->IsShowing()) << "the top popup does not allow it";
    EXPECT_TRUE(bottom->IsShowing()) << "and nothing else closes";
    top->canAndroidBackClosePopup = true;
    EXPECT_TRUE(manager->CloseActivePopup());
    // The callback runs before the PopUpClosed event, and onStack is 1 because the settings popup
    // is still open beneath.
    EXPECT_EQ(TakeJournal(), (Journal{"closed(cancelled=1,onStack=1)", "PopUpClosed:rate_us"}));
    EXPECT_TRUE(bottom->IsShowing());
}

TEST_F(PopupBackKeyTest, TheBackKeyClosesEveryDismissablePopupInTheSameFrame) {
    JournalPopup* first = ScenePopup(PopupID::settings);
    JournalPopup* second = ScenePopup(PopupID::rate_us);
    JournalPopup* fixed = ScenePopup(PopupID::message);
    // The key is governed by this flag, whereas CloseActivePopup in the test above goes by
    // canAndroidBackClosePopup.
    fixed->isDissmissable = false;
    for (PopupID id : {PopupID::settings, PopupID::rate_us, PopupID::message}) {
        ASSERT_TRUE(manager->Show(id, nullptr, Closed(PopupIDs::ToString(id))));
    }
    // Three frames of 0.1 s outlast the 0.2 s fade, so the key arrives when the popups are fully
    // shown.
    Run(0.3);
    TakeJournal();
    ui->Events().PressBack();
    Frame();
    EXPECT_FALSE(first->IsShowing());
    EXPECT_FALSE(second->IsShowing());
    EXPECT_TRUE(fixed->IsShowing());
    const Journal closed = TakeJournal();
    // Searches for each entry instead of comparing the whole journal, so the order in which the
    // two popups close is left open.
    EXPECT_NE(std::find(closed.begin(), closed.end(), "settings(cancelled=1,onStack=1)"), closed.end());
    EXPECT_NE(std::find(closed.begin(), closed.end(), "rate_us(cancelled=1,onStack=1)"), closed.end());
    // A hidden popup no longer hears the key.
    ui->Events().PressBack();
    Frame();
    EXPECT_TRUE(fixed->IsShowing());
}

TEST_F(PopupBackKeyTest, ForceCloseHidesEveryPopupNotCancelledAndEmptiesTheStack) {
    ScenePopup(PopupID::settings);
    JournalPopup* silent = ScenePopup(PopupID::rate_us);
    // Its OnHiding now stops before the base class, so the manager gets no report from it. That is
    // why the journal below has no PopUpClosed entry for rate_us, although its close callback did
    // run.
    silent->reportHiding = false;
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, Closed("settings")));
    ASSERT_TRUE(manager->Show(PopupID::rate_us, nullptr, Closed("rate_us")));
    TakeJournal();
    manager->ForceCloseAllPopups();
    EXPECT_EQ(TakeJournal(),
              (Journal{"settings(cancelled=0,onStack=1)", "PopUpClosed:settings", "rate_us(cancelled=0,onStack=1)"}));
    EXPECT_FALSE(manager->HasActivePopups()) << "also without the silent popup's report";
}

TEST_F(PopupBackKeyTest, StackQueriesCountByExactRuntimeType) {
    ScenePopup(PopupID::settings);
    ScenePopup<DummyPopup>(PopupID::rate_us);
    // Both popups are registered but not shown yet; only open ones are counted.
    EXPECT_EQ(manager->CountPopupsOfType<JournalPopup>(), 0);
    manager->Show(PopupID::settings);
    manager->Show(PopupID::rate_us);
    EXPECT_EQ(manager->CountPopupsOfType<JournalPopup>(), 1);
    EXPECT_EQ(manager->CountPopupsOfType<DummyPopup>(), 1);
    // Both open popups derive from APopup, yet neither is exactly that type, so a count by base
    // class gives 0.
    EXPECT_EQ(manager->CountPopupsOfType<APopup>(), 0);
    EXPECT_EQ(manager->ActivePopup()->ID(), PopupID::rate_us);
    EXPECT_TRUE(manager->IsExists(PopupID::settings));
    // store was not registered in this test, unlike settings.
    EXPECT_FALSE(manager->IsExists(PopupID::store));
}

} // namespace
} // namespace Corvella::Popups::Testing
