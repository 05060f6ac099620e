#pragma once

// The calendar over the daily word world of DailyWordSupport: the player in the calendar's segment, puzzles two a
// day, month pages built as the configuration writes them, the store as a fake that records each purchase, and
// one retry option of the DailyWordCalendar page ("$0.99"), for the tests, the fuzz target and the benchmarks.

#include "DailyWordSupport.h"

#include "dailypuzzle/model/DailyWordCalendarFeature.h"
#include "store/engine/PurchasingApiTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class DailyWordCalendarWorld : public DailyWordWorld {
public:
    DailyWordCalendarWorld();
    // The retry purchases still waiting for the store end first: the calendar awaits their answer.
    ~DailyWordCalendarWorld() { purchasing->CancelPending(); }

    // Midnight (UTC) of a civil date.
    static std::int64_t Date(std::int64_t year, unsigned month, unsigned day);
    // The clock at that date and hour.
    void SetNow(std::int64_t year, unsigned month, unsigned day, unsigned hour = 10);
    // `perDay` puzzles a day for `days` days from `from` (ids from `firstId` on, five-letter words), for the
    // segments given (none: every player).
    void AddPuzzles(std::int64_t from, std::int32_t days, std::int32_t perDay = 2,
                    std::vector<std::int32_t> segments = {}, std::int32_t firstId = 0);
    // A page as the configuration writes it: `weeks` rows with ids from `firstRow` on, 100 coins a row, the month
    // 1,500 coins.
    static DailyWordCalendarMonthDto Month(std::int32_t id, std::int64_t d, std::int32_t weeks, std::int32_t firstRow,
                                           std::int32_t segment = DailyWordCalendarFeature::Segment);
    void AddMonth(DailyWordCalendarMonthDto month);
    // Makes both features (the calendar over the puzzle feature) and initializes the calendar, which starts the
    // puzzle feature first.
    std::shared_ptr<DailyWordCalendarFeature> StartCalendar(bool withOption = true);
    std::string CalendarState() const;
    void SetCalendarState(const std::string& json);

    std::int32_t nextId = 1000;
    std::shared_ptr<FakePurchasingApi> purchasing = std::make_shared<FakePurchasingApi>();
    std::shared_ptr<const PaymentPageOption> option;
    std::shared_ptr<DailyWordFeature> daily;
    std::shared_ptr<DailyWordCalendarFeature> calendar;

private:
    std::shared_ptr<PaymentPage> page_;
};

// A day at 00:00 UTC in seconds, as the tests' tables write dates.
inline std::int64_t D(std::int64_t y, unsigned m, unsigned d) {
    return DailyWordCalendarWorld::Date(y, m, d);
}

} // namespace Corvella::Tillora::Testing
