// The weekly bonus: a level reward's placeholder letter filtered through the catalog into the last missing letter
// of a 20-letter sentence with half the letters received (goal: under 1 us), and the popup's 9 x 11 layout of a
// sentence of eight words (goal: under 20 us).

#include "features/framework/FrameworkTestSupport.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "rewards/popups/WeeklyBonusSentenceLayout.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

// Indexed by letter id minus one: id 1 gives "A" and id 26 gives "Z".
constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A started weekly bonus with one running sentence. The base fixture is complete before this
// constructor body runs, so its services, segments and records can be filled here, ahead of the
// feature that is built over them.
struct WeeklyScene : Features::Testing::FrameworkFixture {
    WeeklyScene() {
        services->Add<Data::IDataProvider>(records);
        segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
        WeeklyBonusConfig config;
        config.letters.emplace();
        for (std::int32_t id = 1; id <= 26; ++id) {
            config.letters->push_back({id, std::string(1, Alphabet[id - 1]), ""});
        }
        WeeklyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.ldp = std::vector<std::int32_t>{100};
        // Twenty different letters, A to T, in two words of ten, so each letter id from 1 to 20
        // occurs exactly once.
        campaign.set = std::vector<std::string>{"en", "ABCDEFGHIJ KLMNOPQRST"};
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("weeklyBonus", config);
        feature =
            std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(services), SkuCatalog::Default(), "");
        Pump(feature->InitializeAsync({}));
        // Ids 1 to 10 are A to J, the whole first word; K to T stay missing.
        for (std::int32_t id = 1; id <= 10; ++id) {
            feature->AddAvailableLetterItem(id, nullptr);
        }
    }
    std::shared_ptr<WeeklyBonusFeature> feature;
};

// The loop never names the scene, yet the scene must outlive it: it owns the feature, which was
// constructed with the default catalog.
void BM_WeeklyBonusLetterFilter(benchmark::State& state) {
    WeeklyScene scene;
    // The bundle is const and Filtered returns a new one, so every pass starts from the
    // placeholder again.
    const SkuBundle reward(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, WeeklyBonusFeature::PlaceholderLetter));
    for (auto _ : state) {
        SkuBundle filtered = reward.Filtered();
        benchmark::DoNotOptimize(filtered);
    }
}
BENCHMARK(BM_WeeklyBonusLetterFilter);

void BM_WeeklyBonusSentenceLayout(benchmark::State& state) {
    // One grid is reused by all passes, which leaves its construction out of the timing.
    Presentation::WeeklyBonusSentenceLayout::Grid grid;
    const std::string sentence = "THE QUICK BROWN FOX JUMPS OVER THE LAZY";
    for (auto _ : state) {
        Presentation::WeeklyBonusSentenceLayout::Lay(sentence, state.range(0) != 0, grid);
        benchmark::DoNotOptimize(grid);
    }
}
// The argument becomes the layout's boolean parameter: 0 passes false and 1 passes true, each
// reported as its own figure.
BENCHMARK(BM_WeeklyBonusSentenceLayout)->Arg(0)->Arg(1);

} // namespace
