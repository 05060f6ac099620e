/*
 * Covers the requests the popup manager turns down and what the caller learns of it. Show returns
 * false when the id has no entry, when its template is still loading, or when a popup that is
 * already there throws. In the other refusals it returns true, and the caller is told through its
 * callbacks with cancelled=1, at once or when the load ends, so true does not mean that the popup
 * is visible. The tests also check what a refusal leaves behind: stack entries, loading marks,
 * asset references and log lines. The store tests add the message popup that is shown in the
 * store's place.
 */
#include "PopupTestSupport.h"

#include "ui/popups/framework/MessagePopup.h"

#include <gtest/gtest.h>

namespace Corvella::Popups::Testing {
namespace {

using Engine::LogType;

class PopupRefusalTest : public PopupTest {};

TEST_F(PopupRefusalTest, AnIdWithoutEntryIsRefusedWithoutAnyCallback) {
    EXPECT_FALSE(manager->Show(PopupID::rate_us, nullptr, Closed(), CloseCompleted()));
    // The closed callbacks stay silent here, so the false result is the caller's sole sign that
    // nothing will happen.
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_TRUE(log->Contains(LogType::Error, "GetCreatePopupById : No such popup rate_us"));
}

TEST_F(PopupRefusalTest, TextIdsShowOnlyMemberNamesOrFallBackToNone) {
    ScenePopup(PopupID::settings);
    // Names are matched with their case: Settings is no member, settings is. This short form gives
    // up before any lookup, hence no error in the log.
    EXPECT_FALSE(manager->Show(std::string_view("Settings")));
    EXPECT_FALSE(log->Contains(LogType::Error, "No such popup"));
    // The form with all arguments turns an unknown name into the id none and goes on. That id has
    // no entry here, so the lookup fails and logs it.
    EXPECT_FALSE(manager->Show(std::string_view("Settings"), nullptr, Closed(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(log->Contains(LogType::Error, "GetCreatePopupById : No such popup none"));
    EXPECT_TRUE(manager->Show(std::string_view("settings")));
    EXPECT_TRUE(manager->HasActivePopup(PopupID::settings));
    EXPECT_EQ(TakeJournal(), (Journal{"popup:OnShowing(none)", "PopUpShowEvent:settings"}));
}

TEST_F(PopupRefusalTest, AnIdStillLoadingIsRefusedAndTheFirstRequestStillShows) {
    TemplatePopup(PopupID::level_failed, "journal_popup", JournalLayout());
    ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed("first")));
    EXPECT_TRUE(manager->IsCreating(PopupID::level_failed));
    // Neither of the second request's callbacks appears in the journal after the load, so a caller
    // must not wait for them once it has got false.
    EXPECT_FALSE(manager->Show(PopupID::level_failed, nullptr, Closed("second"), CloseCompleted("second")));
    EXPECT_TRUE(log->Contains(LogType::Warning, "The popup with id is being loaded level_failed"));
    Frame();
    EXPECT_TRUE(manager->HasActivePopup(PopupID::level_failed));
    EXPECT_EQ(TakeJournal(), (Journal{"popup:OnShowing(none)", "PopUpShowEvent:level_failed"}));
    // At least one stop, so the loading circle does not stay on the screen after the template has
    // arrived.
    EXPECT_GE(gameManager->loadingCircleStops, 1);
}

TEST_F(PopupRefusalTest, ASecondShowOfAShowOncePopupIsCancelledAndLeavesTheStackAlone) {
    ScenePopup(PopupID::settings);
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, Closed("first")));
    TakeJournal();
    EXPECT_TRUE(manager->Show(PopupID::settings, nullptr, Closed("second"), CloseCompleted("second")));
    // Both lines carry the label second: the first is its closed callback, the other its
    // close-completed one. The latter reports active=1, because the popup is still shown for the
    // first request.
    EXPECT_EQ(TakeJournal(), (Journal{"second(cancelled=1,onStack=1)", "second(cancelled=1,popup=1,active=1)"}));
    EXPECT_EQ(manager->ActivePopupsCount(), 1);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Trying to show popup more than once : settings"));
}

TEST_F(PopupRefusalTest, APopupThatIsHidingIsNotShownAgain) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    // Keeps the hide running while the next request comes in; no frame passes between the two.
    popup->reverseAnimDuration = 0.5f;
    ASSERT_TRUE(manager->Show(PopupID::settings));
    popup->Hide(false);
    TakeJournal();
    EXPECT_TRUE(manager->Show(PopupID::settings, nullptr, Closed()));
    // The stack is already empty here: a hide takes its entry off when it starts, not when its
    // animation ends.
    EXPECT_EQ(TakeJournal(), Journal{"closed(cancelled=1,onStack=0)"});
    EXPECT_TRUE(log->Contains(LogType::Warning, "Trying to show popup more than once HIDING IS ON: settings"));
}

TEST_F(PopupRefusalTest, APopupShownTwiceIsOnTheStackTwiceAndAHideTakesTheTopEntry) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    // Lets the same popup be shown a second time, which puts a second entry for it on the stack.
    popup->showOnce = false;
    JournalPopup* other = ScenePopup(PopupID::rate_us);
    ASSERT_TRUE(manager->Show(PopupID::settings));
    ASSERT_TRUE(manager->Show(PopupID::rate_us));
    ASSERT_TRUE(manager->Show(PopupID::settings));
    ASSERT_EQ(manager->ActivePopups(), (std::vector<APopup*>{popup, other, popup}));
    popup->Hide(false);
    // The list runs from the bottom of the stack to the top. The hide removes the last entry for
    // this popup, and its older one below the other popup stays.
    EXPECT_EQ(manager->ActivePopups(), (std::vector<APopup*>{popup, other}));
}

TEST_F(PopupRefusalTest, WrongInDataIsRefusedTakenOffTheStackAndItsCallbacksCancelled) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    EXPECT_TRUE(manager->Show(PopupID::settings, std::make_shared<OtherData>(), Closed(), CloseCompleted()));
    // The popup is put on the stack before its data is checked, so the closed callback still finds
    // it there. The entry must be gone after the call, or a popup that is not showing would count
    // as active.
    EXPECT_EQ(TakeJournal(),
              (Journal{"closed(cancelled=1,onStack=1)", "closeCompleted(cancelled=1,popup=1,active=0)"}));
    EXPECT_FALSE(manager->HasActivePopups());
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(log->Contains(LogType::Error, "in data for popup Scene_settings is not type of TestInData!!!"));
    // Dummy data stands for no data.
    EXPECT_TRUE(manager->Show(PopupID::settings, std::make_shared<DummyPopupData>()));
    EXPECT_EQ(popup->Data(), nullptr);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(PopupRefusalTest, NotEnoughCoinsPlaysTheNegativeSoundAlsoWhenItIsRefused) {
    ScenePopup(PopupID::not_enough_coins);
    ASSERT_TRUE(manager->Show(PopupID::not_enough_coins));
    ASSERT_TRUE(manager->Show(PopupID::not_enough_coins, nullptr, Closed()));
    EXPECT_EQ(TakeJournal().back(), "closed(cancelled=1,onStack=1)");
    // One for the request that was shown and one for the request that was refused.
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::negative_sound), 2);
}

TEST_F(PopupRefusalTest, TheBannerFollowsTheShowsThatWantItAlsoWhenRefused) {
    ScenePopup(PopupID::out_of_shovels);
    ScenePopup(PopupID::settings);
    manager->Show(PopupID::out_of_shovels);
    manager->Show(PopupID::out_of_shovels);
    manager->Show(PopupID::settings);
    // Three requests give two banners: both for out_of_shovels count, the refused one too, and
    // settings asks for none.
    EXPECT_EQ(ads->banners, 2);
}

// Templates that cannot become a popup: each refusal releases the request, and the load leaves nothing
// behind, so the next request loads again.
struct BrokenTemplate {
    const char* name;
    std::string layout;
    // Part of the expected message. The test looks for it among errors and exceptions alike, as
    // the cases do not fail in the same step.
    const char* log;
    friend void PrintTo(const BrokenTemplate& value, std::ostream* out) { *out << value.name; }
};

class BrokenTemplateTest : public PopupRefusalTest, public ::testing::WithParamInterface<BrokenTemplate> {};

TEST_P(BrokenTemplateTest, IsRefusedReleasedAndLoadedAgainNextTime) {
    TemplatePopup(PopupID::level_failed, "broken", GetParam().layout);
    ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed(), CloseCompleted()));
    Frame();
    // The request was accepted before the template was read, so the refusal comes a frame later
    // through the callbacks. Here popup=0, as there is no popup to hand over.
    EXPECT_EQ(TakeJournal(),
              (Journal{"closed(cancelled=1,onStack=0)", "closeCompleted(cancelled=1,popup=0,active=0)"}));
    EXPECT_TRUE(log->Contains(LogType::Error, GetParam().log) || log->Contains(LogType::Exception, GetParam().log))
        << GetParam().log;
    EXPECT_EQ(container->ChildCount(), 0u) << "nothing of the template stays";
    EXPECT_EQ(addressables->ReferenceCount("broken"), 0);

    // Mended content: the next show loads the template again instead of being refused for good.
    WriteLayoutFile("broken", JournalLayout());
    // This can work only if the failed load has cleared its loading mark; otherwise the id would
    // be refused as still being loaded.
    ASSERT_TRUE(manager->Show(PopupID::level_failed));
    Frame();
    EXPECT_TRUE(manager->HasActivePopup(PopupID::level_failed));
    EXPECT_FALSE(log->Contains(LogType::Warning, "has not been released properly"));
}

// The templates break at different points: no popup among the components, an animation name that
// is not known, a path that leads to no object, and a root that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenTemplateTest,
    ::testing::Values(
        BrokenTemplate{"NoPopupComponent", R"({"name": "Plain", "components": [{"type": "CanvasGroup"}]})",
                       "POPUPLOAD FAILED - component Popup not found : level_failed"},
        BrokenTemplate{"UnknownAnimation",
                       R"({"name": "Bad", "components": [{"type": "JournalPopup", "animType": "Spin"}]})",
                       "\"Spin\" is not an animation kind"},
        BrokenTemplate{"PathToNothing",
                       R"({"name": "Bad", "components": [{"type": "JournalPopup", "closeButton": "Window/Close"}]})",
                       "no object at \"Window/Close\""},
        BrokenTemplate{"NotALayout", R"([1, 2, 3])", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A popup whose own showing step fails.
class ThrowingPopup : public JournalPopup {
protected:
    // OnShowing runs inside the show, when the popup is already on the stack, so the exception
    // tests whether the manager takes that entry off again.
    void OnShowing(std::shared_ptr<TestInData>, std::shared_ptr<ICompletionAware>) override {
        throw InvalidDataException("the view cannot be filled");
    }
};

TEST_F(PopupRefusalTest, AShowThatFailsLeavesNoEntryOnTheStack) {
    ScenePopup<ThrowingPopup>(PopupID::settings);
    // The exception does not reach the caller: it is logged and becomes a false result.
    EXPECT_FALSE(manager->Show(PopupID::settings, nullptr, Closed()));
    EXPECT_FALSE(manager->HasActivePopups());
    EXPECT_TRUE(log->Contains(LogType::Exception, "the view cannot be filled"));

    // Loaded later, the failure has nobody to return to: the waiting caller is released.
    auto loader = PopupLayouts::CreateLoader();
    // Registered under the type name JournalPopup, so that the usual journal layout builds the
    // throwing class.
    PopupLayouts::Register<ThrowingPopup>(*loader, "JournalPopup");
    manager->SetLayoutLoader(loader);
    TemplatePopup(PopupID::level_failed, "throwing_popup", JournalLayout());
    // Drops whatever the first failed show has written, so that the check below covers the loaded
    // popup alone.
    TakeJournal();
    ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed()));
    Frame();
    EXPECT_EQ(TakeJournal(), Journal{"closed(cancelled=1,onStack=0)"});
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(PopupRefusalTest, ATemplateTheCatalogueDoesNotKnowIsReportedAndRefused) {
    // Added by hand with a key for which the test sets up no template.
    PopupInfo& entry = manager->popupInfos.emplace_back();
    entry.popupId = PopupID::level_failed;
    entry.popupRef = Engine::AssetReference("missing_template");
    ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed()));
    // No frame is needed: the key is found missing during Show, so the closed callback has already
    // run when the call returns true.
    EXPECT_EQ(TakeJournal(), Journal{"closed(cancelled=1,onStack=0)"});
    EXPECT_EQ(errors->events, std::vector<std::string>{"11:level_failed"});
    EXPECT_TRUE(
        log->Contains(LogType::Error, "Addressable popup <color=yellow><b>level_failed</b></color> not found."));
    // A mark left behind would make later requests for this id fail as still being loaded.
    EXPECT_FALSE(manager->IsCreating(PopupID::level_failed));
}

TEST_F(PopupRefusalTest, AContainerGoneBeforeTheLoadEndsIsReportedAndRefused) {
    TemplatePopup(PopupID::level_failed, "journal_popup", JournalLayout());
    ASSERT_TRUE(manager->Show(PopupID::level_failed, nullptr, Closed()));
    // Destroys the parent at once, between the request and the frame in which the template
    // arrives, so the load ends with nowhere to put the popup.
    Engine::Object::DestroyImmediate(container);
    Frame();
    EXPECT_EQ(TakeJournal(), Journal{"closed(cancelled=1,onStack=0)"});
    EXPECT_EQ(errors->events, std::vector<std::string>{"12:level_failed"});
    // The template did load, so its reference has to be given back even though no popup came of
    // it.
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 0);
}

// Each case turns off one of the two conditions and leaves the other on, so the header and trigger
// place show which check stopped the store.
struct StoreCase {
    const char* name;
    bool reachable;
    bool initialized;
    const char* header;
    const char* triggerPlace;
    friend void PrintTo(const StoreCase& value, std::ostream* out) { *out << value.name; }
};

class StoreGateTest : public PopupRefusalTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreGateTest, AStoreThatCannotServeShowsTheMessageAndRefusesTheStore) {
    ScenePopup(PopupID::store);
    auto* message = ScenePopup<MessagePopup>(PopupID::message);
    network->reachable = GetParam().reachable;
    purchasing->initialized = GetParam().initialized;
    EXPECT_TRUE(manager->Show(PopupID::store, nullptr, Closed(), CloseCompleted()));
    // The message is shown before the store's callbacks run, so a caller that reacts to the
    // cancelled store already finds the message open.
    EXPECT_EQ(TakeJournal(), (Journal{"popup_opened", "PopUpShowEvent:message", "closed(cancelled=1,onStack=1)",
                                      "closeCompleted(cancelled=1,popup=1,active=0)"}));
    EXPECT_EQ(manager->ActivePopup(), message);
    ASSERT_NE(message->EventData(), nullptr);
    // The request for the store had no event data. The message brings its own, which is why
    // popup_opened is in the journal.
    EXPECT_EQ(message->EventData()->Name, "message");
    EXPECT_EQ(message->EventData()->TriggerPlace, GetParam().triggerPlace);
    EXPECT_EQ(message->Data()->HeaderText, GetParam().header);
    EXPECT_EQ(message->Data()->ButtonText, "Ok");
}

INSTANTIATE_TEST_SUITE_P(Gates, StoreGateTest,
                         ::testing::Values(StoreCase{"NoInternet", false, true, "No Internet connection",
                                                     "OnShowStore::PopupLoaded_StoreNoInternet"},
                                           StoreCase{"NotInitialized", true, false, "Slow connection",
                                                     "OnShowStore::PopupLoaded_StoreNotInited"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupRefusalTest, TheStoreOpensWhenItCanServe) {
    ScenePopup(PopupID::store);
    ScenePopup<MessagePopup>(PopupID::message);
    EXPECT_TRUE(manager->ShowStore("lobby_button", nullptr));
    // The place the store was opened from is handed on to the purchasing object.
    EXPECT_EQ(purchasing->source, "lobby_button");
    EXPECT_TRUE(manager->HasActivePopup(PopupID::store));
    // A busy store and a null one are treated differently from the cases above: both give false
    // and a warning in the log, but no message popup.
    purchasing->busy = true;
    EXPECT_FALSE(manager->ShowStoreErrorIfCannotPurchase(purchasing.get()));
    EXPECT_FALSE(manager->ShowStoreErrorIfCannotPurchase(nullptr));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Store is busy"));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Store reference is NULL"));
    // The message popup is registered above, so its absence means that it was not asked for.
    EXPECT_FALSE(manager->HasActivePopup(PopupID::message));
}

TEST_F(PopupRefusalTest, TheSomethingWentWrongTaskEndsWhenTheMessageClosesOrAtOnceWhenItCannotShow) {
    // Run before the message popup is registered. The task must end here, or a caller awaiting it
    // would hang.
    Task<> unshown = manager->ShowSomethingWendWrondPopupAsync();
    EXPECT_TRUE(unshown.IsCompletedSuccessfully()) << "no message popup registered: nothing to wait for";

    auto* message = ScenePopup<MessagePopup>(PopupID::message);
    Task<> shown = manager->ShowSomethingWendWrondPopupAsync();
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(message->Data()->HeaderText, "Sorry!");
    message->Hide(false);
    // Hide ends the task inside the call, without waiting for a frame.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

} // namespace
} // namespace Corvella::Popups::Testing
