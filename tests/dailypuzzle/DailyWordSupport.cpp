/*
 * Builds the world the daily word tests run in: fakes for segments, configuration and word lists,
 * wired to a manual clock, a test player and a recording logger. DailyWordWorld registers these in
 * a service registry and makes a FeatureContext over it. Make hands that context, the localization
 * assets and the text source to a new feature, and Start also pumps its initialization to the end.
 * The fakes stay reachable as public members, so a test can change their data and afterwards read
 * back state, balances and logs.
 */
#include "DailyWordSupport.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"
#include "player/state/PlayerTestSupport.h"

namespace Corvella::Tillora::Testing {

std::shared_ptr<const Segments::ISegmentQuery> DailyWordSegments::Query() {
    std::vector<std::shared_ptr<const Segments::Segment>> list;
    // The list is built anew on each call, so a change to members or priorities shows in the next
    // Query.
    for (const auto id : members) {
        const auto priority = priorities.find(id);
        list.push_back(Segments::Segment::FromValue(id, "", priority == priorities.end() ? 0 : priority->second, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(list);
}

Task<std::any> DailyWordRecords::GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) {
    // Tags match by exact case and the requested data type is ignored. The any holds a shared_ptr
    // to the non-const configuration, and std::any_cast needs exactly that type to get it back.
    if (tag == "dailyword" && config) {
        return Task<std::any>::FromResult(std::any(config));
    }
    if (tag == "dailyWordCalendar" && calendar) {
        return Task<std::any>::FromResult(std::any(calendar));
    }
    return Task<std::any>::FromResult(std::any());
}

Task<std::string> FakeDailyWordTextSource::LoadTextAsync(std::string file, CancellationToken) {
    requested.push_back(file);
    const auto found = files.find(file);
    // A file that is not listed loads as empty text, not as an error. The text is fixed at the
    // request, so a later change to files does not reach a waiting load.
    std::string text = found == files.end() ? std::string() : found->second;
    if (!hold) {
        return Task<std::string>::FromResult(std::move(text));
    }
    auto source = std::make_shared<TaskCompletionSource<std::string>>();
    waiting_.emplace_back(std::move(text), source);
    return source->Task();
}

void FakeDailyWordTextSource::FinishNext() {
    if (waiting_.empty()) {
        return;
    }
    // The entry is copied out and erased before its task completes, so code that runs on
    // completion and loads or finishes again finds a queue without it.
    auto [text, source] = waiting_.front();
    waiting_.erase(waiting_.begin());
    source->SetResult(std::move(text));
}

DailyWordDto DailyWordRecord(std::int32_t id, std::int64_t start, std::int64_t end, std::string word, std::int32_t rows,
                             std::int32_t hammers, std::int32_t price, std::int64_t rewardCoins) {
    DailyWordDto record;
    record.id = id;
    record.st = start;
    record.et = end;
    record.set = std::vector<std::string>{"en", std::move(word)};
    record.a = rows;
    record.mh = hammers;
    record.tomp = price;
    record.idur = 600;
    record.idel = 10;
    // skus is a flat list of a sku and its amount: a reward of 50 gives {Coins, 50}. Zero or less
    // leaves the field as it was.
    if (rewardCoins > 0) {
        record.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), rewardCoins};
    }
    return record;
}

std::shared_ptr<const DailyWordLocalizationAssetsSo> EnglishDailyWordAssets() {
    // The file names here must equal the keys the world puts in texts->files, or the fake source
    // answers with empty text.
    return std::make_shared<const DailyWordLocalizationAssetsSo>(DailyWordLocalizationAssetsSo::FromJson(R"({
        "dictionaries": [{"language": "en", "file": "dailyword/en_5.txt", "wordsLenght": 5},
                         {"language": "en", "file": "dailyword/en_6.txt", "wordsLenght": 6}],
        "keyboards": [{"language": "en", "keyLines": [
            {"keys": [{"symbol": "Q"}, {"symbol": "W"}, {"symbol": "E"}, {"symbol": "R"}, {"symbol": "T"},
                      {"symbol": "Y"}, {"symbol": "U"}, {"symbol": "I"}, {"symbol": "O"}, {"symbol": "P"}]},
            {"keys": [{"symbol": "A"}, {"symbol": "S"}, {"symbol": "D"}, {"symbol": "F"}, {"symbol": "G"},
                      {"symbol": "H"}, {"symbol": "J"}, {"symbol": "K"}, {"symbol": "L"}]},
            {"keys": [{"symbol": "Z"}, {"symbol": "X"}, {"symbol": "C"}, {"symbol": "V"}, {"symbol": "B"},
                      {"symbol": "N"}, {"symbol": "M"}]}]}]})"));
}

DailyWordWorld::DailyWordWorld() : clock(std::make_shared<ManualClock>(TestNow())) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    loggerFactory = factory;
    logs = recorder;
    player = MakeTestPlayer(clock);
    services->Add<Logging::ILoggerFactory>(loggerFactory)
        .Add<IPlayer>(player)
        .Add<Segments::ISegmentQueryable>(segments)
        .Add<Data::IDataProvider>(records)
        .Add<IClock>(clock)
        .Add<Analytics::IAnalyticsProvider>(events);
    context = std::make_shared<FeatureContext>(services);
    assets = EnglishDailyWordAssets();
    texts->files["dailyword/en_5.txt"] = "APPLE\nPAPER\nHELLO\nLLAMA\nROBOT\nCRANE\nSLATE\n";
    texts->files["dailyword/en_6.txt"] = "PLANET\nSTREAM\n";
}

DailyWordWorld::~DailyWordWorld() = default;

std::shared_ptr<DailyWordFeature> DailyWordWorld::Make(std::shared_ptr<const DailyWordLocalizationAssetsSo> with) {
    if (with) {
        // Kept in the member so that Restart makes its feature from the same assets.
        assets = std::move(with);
    }
    return std::make_shared<DailyWordFeature>(context, assets, texts);
}

std::shared_ptr<DailyWordFeature> DailyWordWorld::Start(std::shared_ptr<const DailyWordLocalizationAssetsSo> with) {
    auto feature = Make(std::move(with));
    Pump(feature->InitializeAsync({}));
    return feature;
}

std::string DailyWordWorld::SavedState() const {
    std::string text;
    player->Features().TryGetValue("DailyWord", text);
    return text;
}

void DailyWordWorld::SetSavedState(const std::string& json) {
    player->Features().SetValue("DailyWord", json);
}

std::int64_t DailyWordWorld::Balance(SkuId sku) const {
    return player->Inventory().GetAmount(sku);
}

bool DailyWordWorld::Logged(const std::string& fragment) const {
    for (const auto& e : logs->Entries()) {
        // Matches any part of a message, over everything recorded since the world was made.
        if (e.Message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora::Testing
