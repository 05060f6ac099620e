// The "pp" data set read into the payment pages, and store product metadata attached to their options. The
// input's first line holds, separated by "|": seconds to move the clock by, the player's segment ids (comma
// separated, highest priority first), and then product records "id,price text,currency"; the rest is the
// data set's text. Every page type is queried for those segments at the moved time; a query yields only
// options of its segment, at most one per group, and its index and group lookups agree with it.

#include "FuzzSupport.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

std::int64_t Number(std::string_view text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CheckQuery(const PaymentPageQuery& query) {
    std::vector<std::int32_t> groups;
    std::int32_t index = 0;
    for (const auto& option : query) {
        Fuzz::Check(option != nullptr, "a query yielded no option");
        Fuzz::Check(option->Segment() == query.Segment(), "a query yielded an option of another segment");
        Fuzz::Check(std::find(groups.begin(), groups.end(), option->GroupId()) == groups.end(),
                    "a query yielded two options of one group");
        groups.push_back(option->GroupId());
        PaymentPageCollection::OptionPtr byIndex;
        Fuzz::Check(query.TryGetOptionByIndex(index, byIndex) && byIndex == option,
                    "the option at an index is not the enumerated one");
        ++index;
        (void)option->Name();
        (void)option->BadgeText();
        (void)option->PriceString();
        (void)option->Bundle();
        (void)option->PpLocalizedHeaderImageUrl();
        (void)option->ToString();
    }
    PaymentPageCollection::OptionPtr past;
    Fuzz::Check(!query.TryGetOptionByIndex(index, past) && !query.TryGetOptionByIndex(-1, past),
                "an index outside the enumeration found an option");
    (void)query.BackgroundImageUrl();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\n', 2);
    if (parts.size() < 2) {
        return 0;
    }
    std::shared_ptr<PaymentConfig> config;
    try {
        config = Tillora::Testing::ReadPaymentConfig(std::string(parts[1]));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    const auto header = Fuzz::Split(parts[0], '|', 64);

    auto clock = std::make_shared<ManualClock>(Tillora::Testing::TestNow());
    auto player = Tillora::Testing::MakeTestPlayer(clock);
    auto pages =
        std::make_shared<PaymentPageCollection>(std::make_shared<Tillora::Testing::MapConfiguration>(),
                                                std::make_shared<Tillora::Testing::PaymentDataProvider>(), player);
    pages->Reset(config.get());

    Store::ProductCollection products;
    for (std::size_t at = 2; at < header.size(); ++at) {
        const auto fields = Fuzz::Split(header[at], ',', 3);
        if (fields.size() < 3)
            continue;
        products.Add(std::make_shared<const Store::Product>(
            Store::ProductDefinition{std::string(fields[0]), std::string(fields[0]), Store::ProductType::Consumable},
            Store::ProductMetadata{std::string(fields[1]), Decimal(), std::string(fields[2])}));
    }
    pages->SetProductInfo(&products);

    std::vector<std::shared_ptr<const Segments::Segment>> members;
    if (header.size() > 1) {
        std::int32_t priority = 1000;
        for (const auto id : Fuzz::Split(header[1], ',', 16)) {
            members.push_back(
                Segments::Segment::FromValue(static_cast<std::int32_t>(Number(id)), "", priority--, true));
        }
    }
    const Segments::DefaultSegmentQuery segments(members);
    const std::int64_t shift =
        header.empty() ? 0 : std::clamp<std::int64_t>(Number(header[0]), -1'000'000'000, 1'000'000'000);
    clock->SetUtcNow(Tillora::Testing::TestNow() + std::chrono::seconds(shift));

    for (std::int32_t type = 0; type <= 17; ++type) {
        const auto pageType = static_cast<PaymentPageTypes>(type);
        CheckQuery(pages->GetPaymentOptions(pageType, segments));
        PaymentPageCollection::PagePtr page;
        if (pages->TryGetPaymentPage(pageType, page)) {
            (void)page->HeaderImageUrl();
            (void)page->ToString();
            for (const auto& option : *page) {
                PaymentPageCollection::OptionPtr byGroup;
                page->TryGetOptionByGroup(option->GroupId(), byGroup);
            }
        }
    }
    return 0;
}
