// The popup commands: what each shows, what it sets on the popup when it shows, what the answer becomes in
// the player's variables, when the script goes on, and the waits that would never end.

#include "story/scene/commands/UnendedWaits.h"

#include "ui/popups/framework/StoryItemFoundPopupInData.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// Stands in for the in-app feature and keeps each run as "id,allowClosure", with the flag written
// as 1 or 0. It ignores the funnel and reports success each time, so a test that uses it does not
// cover a refused run.
class RecordingInApp final : public Tillora::InAppMessageAction {
public:
    bool CreateAndRun(std::int32_t id, std::shared_ptr<const Funnel>, bool allowClosure) override {
        runs.push_back(std::to_string(id) + "," + std::to_string(allowClosure));
        return true;
    }
    std::vector<std::string> runs;
};

class RecordingNotifications final : public Tillora::NotificationsFeature {
public:
    // Public so that a test can switch the system state between two executions of the same line.
    bool enabled = true;
    int opened = 0;
    bool SystemNotificationsEnabled() const override { return enabled; }
    void OpenNotificationsSettings() override { ++opened; }
};

TEST(ConfirmationPopup, TheButtonIsFormattedAndSkipModeDoesNotEndTheWait) {
    CommandWorld world;
    world.Player().SetVarSafe("name", "Sam");
    auto program = world.Start("confirm \"Go, {name}\"\n@@wait 0");
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.Show(single_choice)"});
    FakeInputPopup* popup = world.MakeInputPopup();
    // The request was recorded when the program started, but the popup's fields are filled only
    // when it shows. Reading them before this call would find no button text.
    world.links->popups->ShowLast(popup);
    EXPECT_EQ(popup->fields["button"], "Go, Sam");
    // Skip mode is set while the popup is open. If it ended the wait, the script would run on
    // behind a popup the player has not answered.
    program->SetSkip();
    world.Frames(5);
    EXPECT_FALSE(program->IsFinished()) << "a popup command waits for its popup under skip mode";
    world.links->popups->CloseLast(popup);
    EXPECT_TRUE(world.RunToEnd(program));
}

// The variable decides how the typed text is cleaned, so the same input can be stored differently
// under another name.
struct NameCase {
    const char* variable;
    const char* typed;
    const char* stored;
};

class NameInput : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameInput, TheTypedValueIsCleanedByItsVariableAndStoredTwice) {
    const NameCase& c = GetParam();
    CommandWorld world;
    auto program = world.Start(std::string("uservar ") + c.variable + " \"Your {farm}?\" \"OK\"");
    FakeInputPopup* popup = world.MakeInputPopup();
    world.links->popups->ShowLast(popup);
    EXPECT_EQ(popup->paramName, c.variable);
    EXPECT_EQ(popup->fields["button"], "OK");
    // Drops the calls made by asking for the popup and showing it, so the check after the close
    // sees only what the answer caused.
    world.TakeCalls();
    world.links->popups->CloseLast(popup, std::make_shared<FakeInputOutData>(c.variable, c.typed));
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.Player().GetVar(c.variable), c.stored);
    // The value must reach the script's global variables as well as the player, or a later line
    // that reads the variable could see an old one. Using at also requires the key to be present
    // there.
    EXPECT_EQ(world.context->GlobalEnv()->Vars().at(c.variable).value_or(""), c.stored);
    EXPECT_EQ(world.TakeCalls(), Calls{"farm.UpdateAllFarminfo"});
    const auto events = world.analytics->EventTexts();
    // Guards the calls to back below, which must not be made on an empty list.
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("param_entered"), std::string::npos);
    EXPECT_NE(events.back().find(std::string("param_value=") + c.stored), std::string::npos) << events.back();
    EXPECT_NE(events.back().find("script_name=test_script"), std::string::npos) << events.back();
}

// A name gets a capital first letter, so sam becomes Sam. This works on characters and not bytes:
// the two bytes C3 A9 of the small accented e become C3 89, its capital. A farm name is kept as
// typed, so oak stays oak.
INSTANTIATE_TEST_SUITE_P(Table, NameInput,
                         ::testing::Values(NameCase{"name", "sam", "Sam"}, NameCase{"name", "", "Harper"},
                                           NameCase{"name", "\xC3\xA9mile", "\xC3\x89mile"},
                                           NameCase{"farm", "", "Wild Oak Farm"}, NameCase{"farm", "oak", "oak"},
                                           NameCase{"mall", "", "Mall"}, NameCase{"pet", "", ""}));

TEST(NameInput, TheFieldIsPrefilledAndAnAnswerOfAnotherKindStoresError) {
    CommandWorld world;
    world.Player().SetVarSafe("name", "Old");
    auto program = world.Start("uservar name \"Name?\" \"OK\"");
    FakeInputPopup* popup = world.MakeInputPopup();
    world.links->popups->ShowLast(popup);
    EXPECT_EQ(popup->fields["input"], "Old");
    // The closing data is of a type that carries no typed text. The command must not guess a name
    // from it: it stores error under the key error, and the old name survives.
    world.links->popups->CloseLast(popup, std::make_shared<Popups::DummyPopupData>());
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.Player().GetVar("error"), "error");
    EXPECT_EQ(world.Player().GetVar("name"), "Old");
}

TEST(ChoicePopup, TheButtonPressedIsStoredAndTheScriptJumpsOnIt) {
    CommandWorld world;
    world.Player().SetVarSafe("name", "Sam");
    // The goto reads the variable that the popup stores, so the labels in the script must match
    // the option keys yes and no, not the button texts.
    auto program = world.Start("userselect answer \"Which, {name}?\" yes: \"Sure!\" no: \"Later\"\ngoto $answer\n"
                               "yes:\n@mila say \"Great\"\ngoto end\nno:\n@otto say \"Fine\"\nend:\n");
    FakeInputPopup* popup = world.MakeInputPopup();
    world.links->popups->ShowLast(popup);
    // The visible texts and the stored values are separate fields: button2 shows Later while
    // param2 holds no. The placeholder in the header is already filled with the player's name.
    EXPECT_EQ(
        popup->fields,
        (std::map<std::string, std::string>{
            {"header", "Which, Sam?"}, {"button", "Sure!"}, {"button2", "Later"}, {"param", "yes"}, {"param2", "no"}}));
    // The choice is read from the popup itself when it closes. That is why the same dummy data
    // that counts as an error for a typed name works here.
    popup->selected = "no";
    world.TakeCalls();
    world.links->popups->CloseLast(popup, std::make_shared<Popups::DummyPopupData>());
    world.Frames(5);
    EXPECT_EQ(world.Player().GetVar("answer"), "no");
    // Only the line of @otto appears, so the script jumped straight to the no label and did not
    // run through the yes branch first.
    EXPECT_EQ(world.TakeCalls(), (Calls{"farm.UpdateAllFarminfo", "characters.Say(@otto,Fine,1)"}));
    EXPECT_EQ(world.analytics->EventNames().back(), "user_choicend_level_next_facte_select");
}

TEST(ChoicePopup, ACloseWithoutAnswerStoresErrorUnderError) {
    CommandWorld world;
    auto program = world.Start("userselect answer \"Q\" yes: \"Y\" no: \"N\"");
    FakeInputPopup* popup = world.MakeInputPopup();
    world.links->popups->ShowLast(popup);
    // Closes without any data, as when no button was pressed. The answer variable must stay
    // absent, so a script can tell no answer from a chosen one.
    world.links->popups->CloseLast(popup, nullptr);
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.Player().GetVar("error"), "error");
    EXPECT_FALSE(world.Player().HasVar("answer"));
}

TEST(MessagePopup, CoinsAreAddedOnceWhenItShowsAndTheTextShowsTheirNumber) {
    CommandWorld world;
    world.Player().SetVarSafe("name", "Sam");
    auto program = world.Start("message \"Gift for {name}\" \"Here are {coins} coins\" \"Thanks\" 25");
    // Nothing has been granted yet: the request alone adds no coins, so a popup that never shows
    // pays nothing out.
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.Show(message)"});
    Popups::MessagePopup* popup = world.MakeMessagePopup();
    world.links->popups->ShowLast(popup);
    // The grant happens on showing. The empty call list after the close, further down, proves that
    // pressing the button does not pay a second time.
    EXPECT_EQ(world.TakeCalls(), Calls{"inventory.Add(1,25,ScriptPopUp,message)"}) << "before the button is pressed";
    EXPECT_EQ(popup->HeaderText(), "Gift for Sam");
    // The number in the text comes from the same 25 that is granted, so the message and the grant
    // cannot disagree.
    EXPECT_EQ(popup->MessageText(), "Here are 25 coins");
    EXPECT_EQ(popup->CoinsToAward(), 25);
    world.Frames(3);
    EXPECT_FALSE(program->IsFinished());
    world.links->popups->CloseLast(popup);
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.TakeCalls(), Calls{});
    EXPECT_EQ(world.links->inventory->GetAmount(Tillora::SkuId::Coins), 25);
}

TEST(MessagePopup, WithoutCoinsNothingIsAdded) {
    CommandWorld world;
    world.Start("message \"h\" \"{coins} coins\" \"b\"");
    Popups::MessagePopup* popup = world.MakeMessagePopup();
    world.links->popups->ShowLast(popup);
    // The calls were not taken between start and show, so this one list covers both steps and
    // proves that no grant of zero was sent either.
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.Show(message)"});
    EXPECT_EQ(popup->MessageText(), "0 coins");
}

TEST(TaskCompletePopup, TheFirstFormGoesOnWhenShownTheSecondWhenClosed) {
    // Both forms make the same calls when shown. They differ only in when the script goes on, so
    // one loop can check them side by side.
    for (const bool second : {false, true}) {
        CommandWorld world;
        auto program = world.Start(second ? "@@taskcomplete2" : "@@taskcomplete");
        world.links->popups->ShowLast(world.MakeInputPopup());
        EXPECT_EQ(world.TakeCalls(), (Calls{"popups.Show(task_complete)", "camera.StabiliseZoom"}));
        // Read after the show and before the close: the first form is already finished here, while
        // the second still waits and ends only through the close below.
        EXPECT_EQ(program->IsFinished(), !second);
        world.links->popups->CloseLast(nullptr);
        EXPECT_TRUE(world.RunToEnd(program));
    }
}

TEST(ShowPopupCommand, AWaitedPopupIsItsCompletionAndItsCloseIsReportedAsAChoice) {
    CommandWorld world;
    auto program = world.Start("@@popup name: rate_us");
    ASSERT_EQ(world.links->popups->requests.size(), 1u);
    // A waited request carries a completion object, which the close then sets. The next test
    // expects null in the same place for a show that does not wait.
    EXPECT_NE(world.links->popups->requests.back().completion, nullptr);
    FakeInputPopup* popup = world.MakeInputPopup();
    world.links->popups->ShowLast(popup);
    world.Frames(2);
    EXPECT_FALSE(program->IsFinished());
    world.links->popups->CloseLast(popup);
    EXPECT_TRUE(world.RunToEnd(program));
    // The header in the event comes from the popup that was closed, input_popup, and not from the
    // name rate_us in the script.
    EXPECT_EQ(world.analytics->EventTexts().back(),
              "user_choice_confirmed(header=input_popup, script_name=test_script, location=square_group)");
}

TEST(ShowPopupCommand, ASkippableShowDoesNotWait) {
    CommandWorld world;
    auto command = world.context->PopupCommands().ShowPopup("rate_us", true, true);
    command->Execute(world.Env(), {});
    // The command is complete as soon as it has asked for the popup, so a script would go on while
    // the popup is still open.
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(world.links->popups->requests.back().completion, nullptr);
}

TEST(RateUsPopup, APlayerWhoRatedSeesNothingUnlessForced) {
    CommandWorld world;
    // Any earlier rating should hide the popup, and four stars stand for one here. The same world
    // is then used with force, so only the argument can explain why the popup appears.
    world.Player().SetRateUsStars(4);
    auto rated = world.ExecuteLine("@@rateus");
    EXPECT_TRUE(rated->IsCompleted());
    EXPECT_EQ(world.TakeCalls(), Calls{});
    auto forced = world.ExecuteLine("@@rateus force: yes");
    // The forced popup is waited for like any other, while the hidden one completed at once, as
    // there was nothing to wait for.
    EXPECT_FALSE(forced->IsCompleted());
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.Show(rate_us)"});
}

class PopupWaits : public ::testing::TestWithParam<UnendedWait> {};

// The same check as for the farm commands, with the causes that belong to popups: no manager, a
// manager that refuses, and a popup that is hidden instead of shown.
TEST_P(PopupWaits, AWaitThatNothingWouldEndCompletesAtOnceWithAWarning) {
    ExpectEndsAtOnceWithWarning(GetParam());
}

// The refused rows keep the manager but make it turn the request down, so the warning names the
// popup and not a missing manager. The hide row needs no setup, because its cause lies in the
// script line: hiding a popup opens nothing whose close could end a wait.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupWaits,
    ::testing::Values(
        UnendedWait{"NoManager", [](CommandWorld& w) { w.links->withPopups = false; }, "@@wait 0\nconfirm \"x\"",
                    "confirmation-popup (line 2) does not wait: no popup manager"},
        UnendedWait{"Refused", [](CommandWorld& w) { w.links->popups->accept = false; }, "message \"h\" \"t\" \"b\" 5",
                    "message (line 1) does not wait: the popup message was not shown"},
        UnendedWait{"HideNotSkippable", [](CommandWorld&) {}, "@@popup name: single_choice show: no",
                    "showPopup (line 1) does not wait: a hidden popup is not waited for"},
        UnendedWait{"RateUsNoManager", [](CommandWorld& w) { w.links->withPopups = false; }, "@@rateus",
                    "showPopup (line 1) does not wait: no popup manager"},
        UnendedWait{"TaskCompleteRefused", [](CommandWorld& w) { w.links->popups->accept = false; }, "@@taskcomplete2",
                    "taskComplete (line 1) does not wait: the popup task_complete was not shown"},
        UnendedWait{"AchievementNoManager",
                    [](CommandWorld& w) {
                        // The segment check comes before the popup is asked for, so the player has
                        // to pass it first. The configuration lists segment 3 and the player is in
                        // 3. Without these two lines the command would stop as skipped and never
                        // reach the missing manager.
                        w.links->withPopups = false;
                        w.services->RemoteConfigText = [](std::string_view) { return std::string("3"); };
                        w.services->IsInSegment = [](std::int32_t s) { return s == 3; };
                    },
                    "@@achievement gold_key", "achievement (line 1) does not wait: no popup manager"}),
    WaitName);

TEST(AchievementPopup, OnlyAPlayerInAListedSegmentSeesItAndAMissingPopupIsWarned) {
    // A null log marks the one row in which the popup appears. The other rows must complete at
    // once with their message.
    struct Case {
        const char* segments;
        bool registered;
        Calls calls;
        const char* log;
    };
    // The player is in segment 7. In "3, x, 5" the entry x is no number and must not break the
    // reading, and neither 3 nor 5 matches. "3,7" matches, so its two rows differ only in whether
    // the popup is registered.
    const Case cases[] = {
        {"", true, {}, "Skipped achievement gold_key, not in the segment"},
        {"3, x, 5", true, {}, "Skipped achievement gold_key, not in the segment"},
        {"3,7", false, {}, "Achievement popup does not exist!"},
        {"3,7", true, {"popups.Show(achievement)"}, nullptr},
    };
    for (const Case& c : cases) {
        CommandWorld world;
        // Answers only for the one key, so a command that read its segments from another key would
        // get an empty text and skip the player.
        world.services->RemoteConfigText = [&](std::string_view key) {
            return key == "achievements_vistara_segments" ? std::string(c.segments) : std::string();
        };
        world.services->IsInSegment = [](std::int32_t segment) { return segment == 7; };
        // Registering is a separate step from having a manager. Without it the command logs the
        // missing popup and must not send a request.
        if (c.registered) {
            world.links->popups->registered.push_back(Popups::PopupID::achievement);
        }
        auto command = world.ExecuteLine("@@achievement gold_key");
        EXPECT_EQ(world.TakeCalls(), c.calls) << c.segments;
        if (c.log != nullptr) {
            EXPECT_TRUE(command->IsCompleted()) << c.segments;
            EXPECT_TRUE(world.Logged(c.log)) << c.segments;
            // The skipped and unregistered rows end here, since the checks below need a request
            // and these rows made none.
            continue;
        }
        EXPECT_FALSE(command->IsCompleted());
        const PopupRequest& request = world.links->popups->requests.back();
        // The request holds its data through a base type, so the cast also checks that the right
        // kind was sent. The assertion must come before the pointer is used.
        auto* inData = dynamic_cast<Popups::StoryItemFoundPopupInData*>(request.inData.get());
        ASSERT_NE(inData, nullptr);
        EXPECT_EQ(inData->Id, "gold_key");
        EXPECT_EQ(request.eventData->Name, "achievement");
        EXPECT_EQ(request.eventData->TriggerPlace, "BaseCommand::OnExecute");
        // A close without data is enough to end the wait: this popup has no answer to store.
        world.links->popups->CloseLast(nullptr);
        EXPECT_TRUE(command->IsCompleted());
    }
}

TEST(InAppCommand, WithoutNetworkTheNoConnectionMessageShowsAndTheScriptGoesOnAtOnce) {
    CommandWorld world;
    auto inApp = std::make_shared<RecordingInApp>();
    world.services->InAppMessages = inApp;
    bool reachable = false;
    world.services->IsNetworkReachable = [&] { return reachable; };
    auto offline = world.ExecuteLine("@@inapp id: 12369");
    // The message is shown but not waited for, so a player without a network is not held up in the
    // script.
    EXPECT_TRUE(offline->IsCompleted());
    EXPECT_EQ(world.TakeCalls(), Calls{"popups.Show(message)"});
    Popups::MessagePopup* popup = world.MakeMessagePopup();
    // The texts are set only on showing. The zero coins matter because this is the same popup type
    // that grants coins when it shows.
    world.links->popups->ShowLast(popup);
    EXPECT_EQ(popup->HeaderText(), "No Internet connection");
    EXPECT_EQ(popup->MessageText(), "In order to see challenges connect to the Internet");
    EXPECT_EQ(popup->CoinsToAward(), 0);
    EXPECT_TRUE(inApp->runs.empty());

    // The lambda reads this variable on each call, so the second execution sees the network
    // without a new world.
    reachable = true;
    auto online = world.ExecuteLine("@@inapp id: 12369");
    EXPECT_TRUE(online->IsCompleted());
    // Exactly one run in total, with closing allowed, so the offline attempt was neither queued
    // nor repeated.
    EXPECT_EQ(inApp->runs, std::vector<std::string>{"12369,1"});
    EXPECT_EQ(world.TakeCalls(), Calls{});
}

TEST(NotificationSettings, TheyOpenOnlyWhenTheSystemHasNotificationsOff) {
    CommandWorld world;
    auto notifications = std::make_shared<RecordingNotifications>();
    world.services->Notifications = notifications;
    world.ExecuteLine("@@notifsetting");
    EXPECT_EQ(notifications->opened, 0);
    // The first execution left the count at 0 with notifications on. Turning them off and
    // repeating the same line must open the settings once.
    notifications->enabled = false;
    world.ExecuteLine("@@notifsetting");
    EXPECT_EQ(notifications->opened, 1);
}

} // namespace
} // namespace Corvella::Story::Testing
