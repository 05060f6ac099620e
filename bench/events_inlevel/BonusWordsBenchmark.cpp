// The bonus words' cost per extra word: a word counted on the running campaign, its found message logged and sent to
// a listener, the feature marked for its next save (goal: under 2 µs). The words of a level are cleared every twenty
// words, as a level ends.

#include "features/framework/FrameworkTestSupport.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "puzzle/plugins/BonusWordsMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

struct FoundCounter {
    std::int64_t found = 0;
};

void BM_AddBonusWordWithItsMessages(benchmark::State& state) {
    Features::Testing::FrameworkFixture fixture;
    // The game logs the features at Information: the messages' lines are kept, not traced.
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, fixture.clock);
    fixture.services->Add<Logging::ILoggerFactory>(factory);
    BonusWordsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    BonusWordsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    // A bar too long to fill here.
    campaign.p.emplace();
    campaign.p->push_back(BonusWordProgressBar{.mp = 1000000000, .r = {}});
    config.c->push_back(campaign);
    fixture.records->Set(BonusWordsFeature::DataSet, config);
    auto feature = Features::AbstractFeature::Create<BonusWordsFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    std::shared_ptr<IBonusWordsCampaign> running;
    if (!feature->TryGetCampaign(running)) {
        state.SkipWithError("no campaign");
        return;
    }
    FoundCounter counter;
    MessengerExtensions::Register<BonusWordFoundMessage>(*fixture.messenger, counter,
                                                         [](FoundCounter& c, BonusWordFoundMessage&) { ++c.found; });
    std::vector<std::string> words;
    for (int i = 0; i < 20; ++i) {
        words.push_back("WORD" + std::to_string(i));
    }
    const auto funnel = feature->CreateFunnel("WordGame", "word_selected");
    std::size_t next = 0;
    for (auto _ : state) {
        running->AddBonusWord(words[next], funnel);
        if (++next == words.size()) {
            next = 0;
            running->ClearFoundBonusWords();
        }
    }
    benchmark::DoNotOptimize(counter.found);
    if (counter.found != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a word was not counted with its message");
    }
    MessengerExtensions::UnregisterAll(*fixture.messenger, counter);
}
BENCHMARK(BM_AddBonusWordWithItsMessages);

} // namespace
} // namespace Corvella::Tillora
