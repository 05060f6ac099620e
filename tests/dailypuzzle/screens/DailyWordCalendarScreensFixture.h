#pragma once

// The calendar's five popups made from the shipped layouts over the calendar world of DailyWordCalendarSupport,
// read and pressed through the text screen.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/screens/DailyWordCalendarLayouts.h"
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {

class DailyWordCalendarScreensTest : public Popups::Testing::PopupTest {
protected:
    DailyWordCalendarScreensTest();
    ~DailyWordCalendarScreensTest() override;

    // Starts the calendar (and the puzzle feature) and lists the five popups with the manager.
    void Start(bool withOption = true);
    // Shows the calendar popup and runs its opening.
    DailyWordCalendarPopup* Open();
    DailyWordCalendarPopup* Calendar() const;
    template <typename T> T* Shown(Popups::PopupID id) const {
        auto* popup = dynamic_cast<T*>(manager->GetPopupByIdIfLoaded(id));
        return popup != nullptr && popup->IsShowing() ? popup : nullptr;
    }

    std::vector<std::string> Lines() const;
    bool Has(const std::string& line) const;
    // The lines of the grid, from "Mo Tu ..." to the legend.
    std::vector<std::string> Grid() const;
    // Presses the numbered button whose text is exactly `text` on the topmost layer; false when none is.
    bool Press(const std::string& text);
    // Runs a line of the text screen ("day 5").
    bool Type(const std::string& line);

    std::shared_ptr<DailyWordItem> Puzzle(std::int64_t date, std::size_t index = 0) const;
    void Win(std::int64_t date, std::size_t index);
    void WinDay(std::int64_t date) {
        Win(date, 0);
        Win(date, 1);
    }
    void Lose(std::int64_t date, std::size_t index);
    void Claim(const std::shared_ptr<DailyWordCalendarRewardedPeriod>& period);

    // The out-data the calendar popup last closed with (none: closed without, or still open).
    std::shared_ptr<DailyWordCalendarPopupOutData> closedWith;
    std::shared_ptr<DailyWordItem> Chosen() const { return closedWith ? closedWith->DailyWordToPlay : nullptr; }

    Tillora::Testing::DailyWordCalendarWorld world;
    DailyWordCalendarScreenServices screens;
    bool videoAvailable = true;
    bool videoRewards = true;
    bool canPurchase = true;
    std::vector<std::string> videos;
    std::vector<std::string> rewardsShown;
    // The reward popup's completion, held until the test lets it go (none: at once).
    bool holdRewards = false;
    std::vector<std::function<void()>> heldRewards;
};

} // namespace Corvella::Tillora::Presentation::Testing
