/*
 * Builds the calendar's popups over a test world and drives them as a player would, through the
 * text screen. Start connects the popups' services to plain fields of the fixture, so a test
 * steers videos, purchases and rewards by setting flags and reads back what was asked for. Open
 * then shows the calendar and keeps the data it closes with. Reading and pressing both take a
 * fresh reading of the screen on each call, and the presses run time on so that the next reading
 * sees their effect. Start has to come before Open.
 */
#include "DailyWordCalendarScreensFixture.h"

#include "dailypuzzle/screens/DailyWordCalendarPrizeText.h"

#include "platform/frontend/ScreenReader.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation::Testing {

using Popups::PopupID;

DailyWordCalendarScreensTest::DailyWordCalendarScreensTest() = default;

DailyWordCalendarScreensTest::~DailyWordCalendarScreensTest() {
    // The body of a destructor runs before the members are destroyed, so the scene is released
    // while the world and the services its callbacks reach through this fixture still exist.
    ReleaseScene();
}

void DailyWordCalendarScreensTest::Start(bool withOption) {
    world.StartCalendar(withOption);
    // Copied after StartCalendar, which is the call that starts the feature.
    screens.Calendar = world.calendar;
    screens.TimerText = [](std::chrono::seconds left) {
        const long long s = left.count();
        char text[32];
        // Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
        return std::string(text);
    };
    // The flag is read at each call through the captured fixture, so a test may change it after
    // Start.
    screens.CanShowRewardedVideo = [this](const std::string&) { return videoAvailable; };
    screens.ShowRewardedVideo = [this](const std::string& placement, const std::string& sender, FunnelPtr,
                                       std::function<void()> reward) {
        // Noted before the reward is decided, so a video that pays nothing is listed as well.
        videos.push_back(placement + "/" + sender);
        if (videoRewards) {
            reward();
        }
    };
    screens.CanPurchase = [this] { return canPurchase; };
    screens.ShowReward = [this](const SkuBundle& reward, FunnelPtr, std::function<void()> completed) {
        rewardsShown.push_back(DailyWordCalendarPrizeText(reward));
        if (holdRewards) {
            // The completion is kept and not called, which leaves the screens in the state between
            // showing a reward and finishing it until the test calls it.
            heldRewards.push_back(std::move(completed));
        } else {
            completed();
        }
    };
    auto loader = Popups::PopupLayouts::CreateLoader();
    // The lambda returns a copy of the services as they are when it is called, so a change to them
    // after Start reaches later calls only.
    DailyWordCalendarLayouts::Register(*loader, [this] { return screens; });
    manager->SetLayoutLoader(loader);
    ShippedTemplate(PopupID::dailyword_calendar, "dailyword_calendar.json");
    ShippedTemplate(PopupID::dailyword_calendar_tooltip, "dailyword_calendar_tooltip.json");
    ShippedTemplate(PopupID::dailyword_calendar_purchase, "dailyword_calendar_purchase.json");
    ShippedTemplate(PopupID::dailyword_calendar_info_pupup, "dailyword_calendar_info_pupup.json");
    // The file's name has "calendar" in it and the popup's id has not, so the one cannot be
    // derived from the other.
    ShippedTemplate(PopupID::dailyword_whiz_popup, "dailyword_calendar_whiz_popup.json");
}

DailyWordCalendarPopup* DailyWordCalendarScreensTest::Open() {
    // Forgets the last closing, so Chosen cannot report a puzzle picked in an earlier showing.
    closedWith.reset();
    EXPECT_TRUE(manager->Show(
        PopupID::dailyword_calendar, std::make_shared<DailyWordCalendarPopupInData>(Corvella::Funnel::CreateDefault()),
        nullptr, [this](Popups::APopup*, bool, Popups::PopupDataPtr, Popups::PopupDataPtr outData) {
            // The cast leaves null for a closing without data or with data of another type.
            closedWith = std::dynamic_pointer_cast<DailyWordCalendarPopupOutData>(outData);
        }));
    // Long enough for the opening and for star clips that start with it. A test that needs the
    // moments in between shows the popup itself.
    Run(1.0);
    return Calendar();
}

DailyWordCalendarPopup* DailyWordCalendarScreensTest::Calendar() const {
    return dynamic_cast<DailyWordCalendarPopup*>(manager->GetPopupByIdIfLoaded(PopupID::dailyword_calendar));
}

std::vector<std::string> DailyWordCalendarScreensTest::Lines() const {
    return Engine::Frontend::ScreenReader::Read(*ui).lines;
}

// Accepts a whole line or the end of one after a space. "1/31" is found in "Solved 1/31" but not
// in "11/31".
bool DailyWordCalendarScreensTest::Has(const std::string& line) const {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&line](const std::string& l) {
        // The length check comes first: it keeps the subtractions from wrapping below zero and
        // leaves a character before the match to compare with the space.
        return l == line || (l.size() > line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0 &&
                             l[l.size() - line.size() - 1] == ' ');
    });
}

std::vector<std::string> DailyWordCalendarScreensTest::Grid() const {
    std::vector<std::string> grid;
    bool in = false;
    for (std::string line : Lines()) {
        // For a blank line the search returns npos, and erasing that many characters empties the
        // line.
        line.erase(0, line.find_first_not_of(' '));
        if (line == "Mo Tu We Th Fr Sa Su") {
            in = true;
            // A further weekday heading starts again, so the grid returned is the last one on the
            // screen.
            grid.clear();
            continue;
        }
        if (line.rfind("* solved", 0) == 0) {
            in = false;
        }
        if (in) {
            grid.push_back(line);
        }
    }
    return grid;
}

// Goes through the actions from last to first, so among buttons with the same text the one listed
// last is pressed. An entry whose widget is gone or is not a button is passed over.
bool DailyWordCalendarScreensTest::Press(const std::string& text) {
    const auto view = Engine::Frontend::ScreenReader::Read(*ui);
    for (auto it = view.actions.rbegin(); it != view.actions.rend(); ++it) {
        if (it->text == text && it->widget) {
            if (auto* button = dynamic_cast<Engine::UI::Button*>(it->widget.Get())) {
                button->OnClick().Invoke();
                // Lets the popups that the press opened or closed finish before the next reading.
                Run(0.6);
                return true;
            }
        }
    }
    return false;
}

// The first target that takes the line gets it, and the others are not asked. False means that
// nothing on the screen understood it.
bool DailyWordCalendarScreensTest::Type(const std::string& line) {
    for (const auto& target : Engine::Frontend::ScreenReader::Read(*ui).commandTargets) {
        auto* commands = dynamic_cast<Engine::UI::ITextCommandTarget*>(target.Get());
        if (commands != nullptr && commands->TakesTextCommand(line)) {
            commands->RunTextCommand(line);
            Run(0.6);
            return true;
        }
    }
    return false;
}

// A missing page, date or index fails the test here and returns null, so the failure names this
// lookup.
std::shared_ptr<DailyWordItem> DailyWordCalendarScreensTest::Puzzle(std::int64_t date, std::size_t index) const {
    const auto page = world.calendar->GetMonthPage(date);
    const auto* words = page ? page->GetDailyWordsByCalendarDate(date) : nullptr;
    EXPECT_TRUE(words != nullptr && words->size() > index);
    return words != nullptr && words->size() > index ? (*words)[index] : nullptr;
}

// Completes the puzzle in the feature without opening its popup. Lose differs in the flag that
// says whether it was guessed.
void DailyWordCalendarScreensTest::Win(std::int64_t date, std::size_t index) {
    world.daily->CompleteDailyWordLevel(Puzzle(date, index), true, nullptr, true, true);
}

void DailyWordCalendarScreensTest::Lose(std::int64_t date, std::size_t index) {
    world.daily->CompleteDailyWordLevel(Puzzle(date, index), false, nullptr, true, true);
}

void DailyWordCalendarScreensTest::Claim(const std::shared_ptr<DailyWordCalendarRewardedPeriod>& period) {
    std::shared_ptr<SkuBundle> reward;
    // In a helper ASSERT leaves only the helper: the test is marked as failed, but its caller goes
    // on.
    ASSERT_TRUE(world.calendar->TryGiveReward(Corvella::Funnel::CreateDefault(), *period, reward));
}

} // namespace Corvella::Tillora::Presentation::Testing
