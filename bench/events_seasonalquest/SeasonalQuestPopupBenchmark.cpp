// The seasonal quest popup's full refresh, run at every claim and every change of the pass, over a quest of 30 levels
// with 10 completed (goal: under 200 µs): the progress, the 30 rows with their three boxes (bundles looked up, marks
// set) and the pass button. The popup comes from its shipped template and is open; its rows are built at the opening,
// outside the timing.

#include "events/seasonalquest/views/SeasonalQuestPopup.h"

#include "events/seasonalquest/SeasonalQuestTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Presentation::SeasonalQuestPopup;
using Presentation::SeasonalQuestPopupServices;

class QuestPopupWorld final : public Popups::Testing::PopupTest, public Testing::QuestFixture {
public:
    explicit QuestPopupWorld(std::int32_t levels, std::int32_t completed) {
        auto loader = Popups::PopupLayouts::CreateLoader();
        SeasonalQuestPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::seasonalQuest, "seasonal_quest_popup.json");
        std::vector<SeasonalQuestLevelDto> configured;
        for (std::int32_t id = 0; id < levels; ++id) {
            configured.push_back(Testing::TestLevel(id, 4));
        }
        ConfigureQuests({Testing::TestQuest(1)}, configured);
        AddBundles(levels);
        feature = StartFeature();
        quest = feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
        if (!quest) {
            return;
        }
        Keep(*quest, 4 * completed);
        for (std::int32_t i = 0; i < completed; ++i) {
            quest->TryCompleteCurrentLevel();
        }
        auto& services = SeasonalQuestPopupServices::Current();
        services.Feature = feature;
        services.FindBundle = [this](std::int32_t id) { return host->FindBundle(id); };
        services.HasPassOffer = [] { return true; };
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        manager->Show(Popups::PopupID::seasonalQuest, std::make_shared<Popups::DummyPopupData>());
        Run(2.5);
        popup = dynamic_cast<SeasonalQuestPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::seasonalQuest));
    }
    ~QuestPopupWorld() override {
        SeasonalQuestPopupServices::Current() = {};
        ReleaseScene();
    }
    void TestBody() override {}

    std::shared_ptr<SeasonalQuestFeature> feature;
    std::shared_ptr<CurrentSeasonalQuest> quest;
    SeasonalQuestPopup* popup = nullptr;
};

void BM_QuestPopupUpdateStateOverThirtyRows(benchmark::State& state) {
    QuestPopupWorld world(30, 10);
    if (world.popup == nullptr || world.popup->Rows().size() != 30) {
        state.SkipWithError("the popup did not open with its 30 rows");
        return;
    }
    for (auto _ : state) {
        world.popup->UpdateState(0, INT_MAX);
    }
}
BENCHMARK(BM_QuestPopupUpdateStateOverThirtyRows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Corvella::Tillora
