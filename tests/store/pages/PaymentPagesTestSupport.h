#pragma once

// One small "pp" data set for the payment-page tests, read the way the game reads it, over a player record
// on a manual clock and a configuration that names the two image folders.
//
// Page 100 (Store, header "spring/header"): defaults A (1, group 1, segment 0, ordinal 2), B (2, group 2,
// segment 0, ordinal 1) and E (5, group 5, segment 7, ordinal 3); overrides C (10, group 1, segment 0,
// ordinal 5, open from Now()-100 s to Now()+100 s) and G (11, group 2, segment 7, ordinal 0, open from
// Now()+1000 s to Now()+2000 s), and two overrides of group 5 whose windows overlap: H (12, segment 7,
// ordinal 8) and H2 (13, segment 7, ordinal 6), both open from Now()+3000 s to Now()+4000 s. Also a second
// A (warned), an override of group 99 (warned) and a second B as override (warned).
// Page 101 (Piggy): no defaults, one override. A second page 100 (PO) is ignored. Page 102 (Store): option 7.

#include "backend/data/IDataProvider.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/SchemaTags.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"
#include "player/state/PlayerTestSupport.h"

#include "framework/core/Task.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "support/MapKeyValueStorage.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

inline constexpr const char* ArtFolder = "https://cdn.test/art/";
inline constexpr const char* LocalizedArtFolder = "https://cdn.test/loc/";

// The game's configuration with the payment pages' picture folders.
class MapConfiguration final : public Corvella::Testing::MapConfiguration {
public:
    MapConfiguration()
        : Corvella::Testing::MapConfiguration(
              {{"pp_images_folder", ArtFolder}, {"pp_localized_images_folder", LocalizedArtFolder}}) {}
};

// Answers one record for "pp", or fails.
class PaymentDataProvider final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        ++requests;
        if (failure)
            return Task<std::any>::FromException(failure);
        if (tag != "pp")
            return Task<std::any>::FromResult(std::any());
        return Task<std::any>::FromResult(std::any(record));
    }
    std::shared_ptr<PaymentConfig> record;
    std::exception_ptr failure;
    int requests = 0;
};

inline std::int64_t NowSeconds() {
    return PlayerFixture::Seconds(TestNow());
}

inline std::string FixtureText() {
    const std::string now = std::to_string(NowSeconds());
    const auto at = [&](long offset) { return std::to_string(NowSeconds() + offset); };
    return R"({"pages":[
  {"id":100,"pt":0,"n":"Shop","bg":"spring/header","t1":"one","t2":"two","ppo":[
     {"id":1,"gid":1,"s":0,"o":2,"n":"A","pandroid":"coins_a","up":1.99,"lbg":"offers/header.png"},
     {"id":2,"gid":2,"s":0,"o":1,"n":"B","pandroid":"coins_b","pandroid0":"coins_b_old","up":4.99,"bgpp":"b_head"},
     {"id":5,"gid":5,"s":7,"o":3,"n":"E"},
     {"id":1,"gid":1,"s":0,"o":9,"n":"A again"}],
   "ppoo":[
     {"id":10,"gid":1,"s":0,"o":5,"n":"C","st":)" +
           at(-100) + R"(,"et":)" + at(100) + R"(},
     {"id":11,"gid":2,"s":7,"o":0,"n":"G","st":)" +
           at(1000) + R"(,"et":)" + at(2000) + R"(},
     {"id":12,"gid":5,"s":7,"o":8,"n":"H","st":)" +
           at(3000) + R"(,"et":)" + at(4000) + R"(},
     {"id":13,"gid":5,"s":7,"o":6,"n":"H2","st":)" +
           at(3000) + R"(,"et":)" + at(4000) + R"(},
     {"id":20,"gid":99,"s":0,"o":0,"n":"orphan","st":)" +
           at(-100) + R"(,"et":)" + at(100) + R"(},
     {"id":2,"gid":2,"s":0,"o":0,"n":"B again","st":)" +
           at(-100) + R"(,"et":)" + at(100) + R"(}]},
  {"id":101,"pt":1,"ppoo":[{"id":30,"gid":30}]},
  {"id":100,"pt":2,"ppo":[{"id":40,"gid":40}]},
  {"id":102,"pt":0,"ppo":[{"id":7,"gid":7,"s":0},{"id":1,"gid":1,"s":0,"n":"other A"}]}
]})";
}

inline std::shared_ptr<PaymentConfig> ReadPaymentConfig(const std::string& text) {
    static const DataTagTable table = [] {
        DataTagTable tags;
        AddStoreAndPaymentTags(tags);
        return tags;
    }();
    return Data::DataResults::Cast<PaymentConfig>(table.Bind("pp", text));
}

// The player's segments as {id, priority}; highest priority first in the query.
inline std::shared_ptr<const Segments::ISegmentQuery> SegmentsOf(std::vector<std::pair<int, int>> members) {
    std::vector<std::shared_ptr<const Segments::Segment>> segments;
    for (const auto& [id, priority] : members)
        segments.push_back(Segments::Segment::FromValue(id, "", priority, true));
    return std::make_shared<const Segments::DefaultSegmentQuery>(segments);
}

struct PaymentPagesFixture : PlayerFixture {
    PaymentPagesFixture() {
        provider->record = ReadPaymentConfig(FixtureText());
        pages = std::make_shared<PaymentPageCollection>(configuration, provider, player);
        pages->Reset(provider->record.get());
    }

    std::vector<std::int32_t> Ids(const PaymentPageQuery& query) const {
        std::vector<std::int32_t> ids;
        for (const auto& option : query)
            ids.push_back(option->Id());
        return ids;
    }
    // The option of the page with that id; null when there is none.
    std::shared_ptr<const PaymentPageOption> Option(std::int32_t page, std::int32_t id) const {
        PaymentPageCollection::PagePtr found;
        if (!pages->TryGetPaymentPage(page, found))
            return nullptr;
        for (const auto& option : *found) {
            if (option->Id() == id)
                return option;
        }
        return nullptr;
    }
    std::vector<std::string> Messages(Logging::LogLevel level) const {
        std::vector<std::string> messages;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level == level)
                messages.push_back(entry.Message);
        }
        return messages;
    }

    std::shared_ptr<MapConfiguration> configuration = std::make_shared<MapConfiguration>();
    std::shared_ptr<PaymentDataProvider> provider = std::make_shared<PaymentDataProvider>();
    std::shared_ptr<PaymentPageCollection> pages;
};

} // namespace Corvella::Tillora::Testing
