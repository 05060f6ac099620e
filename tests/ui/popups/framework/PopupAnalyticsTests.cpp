/*
 * Checks which analytics events a popup sends when it is shown and hidden, and how two popup kinds
 * treat what they are given at show time. The event cases share one test body: a case fills a
 * fresh PopupEventData, the body shows and hides the settings popup with it, and the recorded
 * texts are compared with the case's list. The last tests derive small popup classes from the
 * framework's bases and inspect the popup or its label after a show.
 */
#include "PopupTestSupport.h"

#include "ui/popups/framework/BaseNovelPopup.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Popups::Testing {
namespace {

// The fill function gets a new object, so a field it leaves alone keeps its default, and the
// expected text also tells whether that default is sent. The opened text is the list between the
// parentheses and is expected in the closing event too.
struct EventCase {
    const char* name;
    std::function<void(PopupEventData&)> fill;
    GameMode mode;
    const char* opened;
    friend void PrintTo(const EventCase& value, std::ostream* out) { *out << value.name; }
};

class PopupEventTest : public PopupTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PopupEventTest, OpenAndCloseEventsCarryTheirParametersInOrder) {
    gameManager->mode = GetParam().mode;
    // Set in all cases, although just the SeasonRoom case expects a seasonal_name. The Word and
    // Vistara cases thus prove that the game mode decides, not the presence of a name.
    switchController->seasonal = "seasonal_autumn";
    JournalPopup* popup = ScenePopup(PopupID::settings);
    auto eventData = std::make_shared<PopupEventData>();
    GetParam().fill(*eventData);
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, nullptr, nullptr, nullptr, nullptr, eventData));
    popup->Hide(false);
    const auto events = analytics->recorded.EventTexts();
    // A fatal check, as the next lines index both elements and would read past the end of a
    // shorter list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::string("popup_opened(") + GetParam().opened + ")");
    EXPECT_EQ(events[1], std::string("popup_closed(") + GetParam().opened + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Events, PopupEventTest,
    ::testing::Values(EventCase{"NameAndEmptyTexts", [](PopupEventData& e) { e.Name = "settings"; }, GameMode::Word,
                                "type=settings, header=, message="},
                      EventCase{"TriggerWhenSet",
                                [](PopupEventData& e) {
                                    e.Name = "store";
                                    e.Trigger = "auto_opened";
                                    e.Header = "Shop";
                                    // Filled so that it would show up if it were sent; the
                                    // expected text has no trace of it.
                                    e.TriggerPlace = "not sent";
                                },
                                GameMode::Vistara, "type=store, trigger=auto_opened, header=Shop, message="},
                      EventCase{"InAppNumber",
                                [](PopupEventData& e) {
                                    e.Name = "inappMessage";
                                    e.IsInapp = true;
                                    e.Id = 42;
                                },
                                GameMode::Word, "type=inappMessage, header=, message=, popup_id=42"},
                      EventCase{"PersonalOfferNumberWithoutInApp",
                                [](PopupEventData& e) {
                                    e.Name = "personal_offer";
                                    // IsInapp stays unset here, so the number is sent as
                                    // popup_id=9 without that flag.
                                    e.Id = 9;
                                },
                                GameMode::Word, "type=personal_offer, header=, message=, popup_id=9"},
                      EventCase{"TriggerDataFieldsThatAreSet",
                                [](PopupEventData& e) {
                                    e.Name = "inappMessage";
                                    // The trigger fields go between type and header, each under
                                    // its member name, with numbers as plain digits.
                                    e.TriggersData = std::make_shared<InAppTriggersData>();
                                    e.TriggersData->login_trigger = "login";
                                    e.TriggersData->start_ts = 1700000000;
                                    e.TriggersData->challenge_param_x = 3;
                                    e.TriggersData->trigger_frequency = "daily";
                                },
                                GameMode::Word,
                                "type=inappMessage, login_trigger=login, start_ts=1700000000, challenge_param_x=3, "
                                "trigger_frequency=daily, header=, message="},
                      EventCase{"SeasonalNameInTheSeasonalRoom", [](PopupEventData& e) { e.Name = "settings"; },
                                GameMode::SeasonRoom,
                                "type=settings, header=, message=, seasonal_name=seasonal_autumn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, AShowWithoutEventDataSendsNoEvents) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    ASSERT_TRUE(manager->Show(PopupID::settings));
    popup->Hide(false);
    EXPECT_TRUE(analytics->recorded.EventTexts().empty());
}

// A story-script popup keeps the script's completion object apart from its own.
class ScriptInData : public NovelPopupInDada {
public:
    using NovelPopupInDada::NovelPopupInDada;
};
class ScriptPopup : public BaseNovelPopup<ScriptInData, DummyPopupData> {};
class TopDownPopup : public BaseTopDownPopup<DummyPopupData, DummyPopupData> {};

TEST_F(PopupTest, AStoryPopupKeepsTheScriptsCompletionObjectAndNotTheCallersOne) {
    auto* popup = ScenePopup<ScriptPopup>(PopupID::achievement);
    // Two separate probes, so that comparing pointers tells which of them the popup kept.
    auto script = std::make_shared<CompletionProbe>(journal);
    auto caller = std::make_shared<CompletionProbe>(journal);
    ASSERT_TRUE(
        manager->Show(PopupID::achievement, std::make_shared<ScriptInData>(script), nullptr, nullptr, nullptr, caller));
    EXPECT_EQ(popup->CompletionAwareObject(), script);
    EXPECT_EQ(popup->CompletionCallback(), nullptr);
}

TEST_F(PopupTest, ATopDownPopupShowsTheShovelsThePlayerLacked) {
    auto* popup = ScenePopup<TopDownPopup>(PopupID::out_of_shovels);
    auto* label = popup->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
    // A mark that no count can produce: if it is still there after a show, the popup did not write
    // the label.
    label->SetText("?");
    popup->textToChange.Reset(label);
    switchController->shovels = 0;
    ASSERT_TRUE(manager->Show(PopupID::out_of_shovels));
    EXPECT_EQ(label->Text(), "?") << "no count below 1";
    popup->Hide(false);
    // Lets the hide end first, since the manager refuses a show while the popup is still hiding.
    Frame();
    switchController->shovels = 12;
    ASSERT_TRUE(manager->Show(PopupID::out_of_shovels));
    EXPECT_EQ(label->Text(), "12");
}

} // namespace
} // namespace Corvella::Popups::Testing
