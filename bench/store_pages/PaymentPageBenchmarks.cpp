// A store page of 40 options (20 defaults over 4 segments, 20 overrides of which half are open): one query
// enumeration on a warm page (the sorted list is refreshed at most once per second, so a query only walks it
// and allocates nothing), beside the same walk over a bare vector; and a query that has to refresh the page
// first (the clock moves two seconds per iteration).

#include "store/pages/PaymentPagesTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

struct StorePage {
    StorePage() {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(Tillora::Testing::TestNow().time_since_epoch()).count();
        PaymentPageDto page;
        page.id = 1;
        page.pt = PaymentPageTypes::Store;
        page.ppo.emplace();
        page.ppoo.emplace();
        for (std::int32_t i = 0; i < 20; ++i) {
            PaymentPageOptionDto option;
            option.id = i + 1;
            option.gid = i + 1;
            option.s = i % 4;
            option.o = 20 - i;
            page.ppo->push_back(option);
            PaymentPageOptionDto sale = option;
            sale.id = 100 + i;
            sale.st = i % 2 == 0 ? now - 60 : now + 3600;
            sale.et = sale.st + 7200;
            page.ppoo->push_back(sale);
        }
        PaymentConfig config;
        config.pages.emplace().push_back(page);
        pages = std::make_shared<PaymentPageCollection>(std::make_shared<Tillora::Testing::MapConfiguration>(),
                                                        std::make_shared<Tillora::Testing::PaymentDataProvider>(),
                                                        Tillora::Testing::MakeTestPlayer(clock));
        pages->Reset(&config);
        segments =
            std::make_shared<Segments::DefaultSegmentQuery>(std::vector<std::shared_ptr<const Segments::Segment>>{
                Segments::Segment::FromValue(2, "", 5, true), Segments::Segment::FromValue(0, "", 0, true)});
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Tillora::Testing::TestNow());
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<Segments::DefaultSegmentQuery> segments;
};

void BM_QueryWarmPage(benchmark::State& state) {
    StorePage store;
    const PaymentPageQuery query = store.pages->GetPaymentOptions(PaymentPageTypes::Store, *store.segments);
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (const auto& option : query)
            sum += option->Id();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_QueryWarmPage);

// The same walk over a bare vector of 30 entries with a reused group list.
void BM_BareVectorWalk(benchmark::State& state) {
    struct Entry {
        std::int32_t id, group, segment;
    };
    std::vector<Entry> sorted;
    for (std::int32_t i = 0; i < 30; ++i)
        sorted.push_back({i + 1, i % 20 + 1, i % 4});
    std::vector<std::int32_t> groups;
    groups.reserve(32);
    for (auto _ : state) {
        groups.clear();
        std::int32_t sum = 0;
        for (const Entry& entry : sorted) {
            if (entry.segment != 2 || std::find(groups.begin(), groups.end(), entry.group) != groups.end())
                continue;
            groups.push_back(entry.group);
            sum += entry.id;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareVectorWalk);

void BM_QueryAfterRefresh(benchmark::State& state) {
    StorePage store;
    for (auto _ : state) {
        store.clock->Advance(std::chrono::seconds(2));
        const PaymentPageQuery query = store.pages->GetPaymentOptions(PaymentPageTypes::Store, *store.segments);
        std::int32_t sum = 0;
        for (const auto& option : query)
            sum += option->Id();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_QueryAfterRefresh);

} // namespace
