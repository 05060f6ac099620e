/*
 * Builds the world in which the calendar is tried: a player in its segment, empty lists of puzzles
 * and months, and one retry option read from a JSON page. A test sets the clock and fills the
 * shared records with puzzles and months, and StartCalendar then makes the puzzle feature first
 * and the calendar on top of it. Both read the same player, clock and records. The calendar's
 * saved state goes in and out as text under its feature tag.
 */
#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "store/pages/PaymentPage.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora::Testing {

namespace {

constexpr const char* CalendarRetryPage = R"({"id":109,"pt":9,"n":"DailyWordCalendar","ppo":[
    {"id":10901,"gid":10901,"s":0,"o":1,"n":"Calendar retry","up":0.99,"pandroid":"com.pellimoremp.1","pt":0}]})";

// Five letters from a number, so that every puzzle has its own word.
std::string WordOf(std::int32_t n) {
    // The number is written in base 26 with the lowest digit first: 1000 gives 12, 12, 1, 0, 0, so
    // "MMBAA". Words differ up to 26^5 numbers; a negative one would step below 'A'.
    std::string word = "AAAAA";
    for (char& c : word) {
        c = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return word;
}

} // namespace

DailyWordCalendarWorld::DailyWordCalendarWorld() {
    segments->members.push_back(DailyWordCalendarFeature::Segment);
    records->calendar = std::make_shared<DailyWordCalendarConfig>();
    // Both lists are optional values and have to exist before AddMonth and AddPuzzles push into
    // them.
    records->calendar->items.emplace();
    records->config->c.emplace();
    const auto dto = Json::FieldBased::FromJson<PaymentPageDto>(CalendarRetryPage);
    page_ = std::make_shared<PaymentPage>(std::make_shared<MapConfiguration>(), player, clock,
                                          loggerFactory->CreateLogger("pp"), dto);
    // The loop keeps the last entry it meets; the page above holds just one.
    for (const auto& entry : *page_) {
        option = entry;
    }
}

std::int64_t DailyWordCalendarWorld::Date(std::int64_t year, unsigned month, unsigned day) {
    return DailyWordDates::FromCivil(year, month, day);
}

void DailyWordCalendarWorld::SetNow(std::int64_t year, unsigned month, unsigned day, unsigned hour) {
    clock->SetUtcNow(UtcTime(std::chrono::seconds(Date(year, month, day) + hour * 3600)));
}

void DailyWordCalendarWorld::AddPuzzles(std::int64_t from, std::int32_t days, std::int32_t perDay,
                                        std::vector<std::int32_t> segmentIds, std::int32_t firstId) {
    // A first id of 0 goes on from the last one used, so repeated calls do not overlap. A given id
    // also moves the counter for the calls after it.
    if (firstId > 0) {
        nextId = firstId;
    }
    for (std::int32_t d = 0; d < days; ++d) {
        // Each puzzle ends at the second the next day's begin. With two a day from id 1000, 1000
        // and 1001 share the first day and 1002 and 1003 the second.
        const std::int64_t start = from + d * DailyWordDates::SecondsPerDay;
        for (std::int32_t i = 0; i < perDay; ++i) {
            const std::int32_t id = nextId++;
            DailyWordDto record = DailyWordRecord(id, start, start + DailyWordDates::SecondsPerDay, WordOf(id));
            if (!segmentIds.empty()) {
                record.s = segmentIds;
            }
            records->config->c->push_back(std::move(record));
        }
    }
}

DailyWordCalendarMonthDto DailyWordCalendarWorld::Month(std::int32_t id, std::int64_t d, std::int32_t weeks,
                                                        std::int32_t firstRow, std::int32_t segment) {
    DailyWordCalendarMonthDto month;
    month.id = id;
    month.d = d;
    month.s = segment;
    // The bundle is a flat list in which an amount follows its sku.
    month.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 1500};
    month.w.emplace();
    for (std::int32_t i = 0; i < weeks; ++i) {
        DailyWordCalendarWeekDto week;
        // Row ids run on without a gap: five weeks from row 10 get 10 to 14.
        week.id = firstRow + i;
        week.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 100};
        month.w->push_back(week);
    }
    return month;
}

void DailyWordCalendarWorld::AddMonth(DailyWordCalendarMonthDto month) {
    records->calendar->items->push_back(std::move(month));
}

std::shared_ptr<DailyWordCalendarFeature> DailyWordCalendarWorld::StartCalendar(bool withOption) {
    daily = Make();
    DailyWordCalendarServices services;
    services.Purchasing = purchasing;
    if (withOption) {
        // The callback holds its own pointer to the option, so setting the member after the start
        // does not change what the calendar is offered. It answers with a task that is already
        // complete.
        services.RetryOption = [held = option](CancellationToken) {
            return Task<std::shared_ptr<const PaymentPageOption>>::FromResult(held);
        };
    }
    services.PriceText = [](const PaymentPageOption&) { return std::string("$0.99"); };
    calendar = std::make_shared<DailyWordCalendarFeature>(context, daily, std::move(services));
    Pump(calendar->InitializeAsync({}));
    return calendar;
}

std::string DailyWordCalendarWorld::CalendarState() const {
    std::string text;
    player->Features().TryGetValue(DailyWordCalendarFeature::FeatureTag, text);
    return text;
}

void DailyWordCalendarWorld::SetCalendarState(const std::string& json) {
    player->Features().SetValue(DailyWordCalendarFeature::FeatureTag, json);
}

} // namespace Corvella::Tillora::Testing
