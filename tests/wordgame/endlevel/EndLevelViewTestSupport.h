#pragma once

// Shared pieces of the end-level view tests.

#include "ui/effects/CompositorEffect.h"
#include "wordgame/screen/SideWidgetServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {

// A praise effect that counts its plays.
class CountingCompositor : public Effects::CompositorEffect {
public:
    using CompositorEffect::Play;
    // Doesn't call the base, so a test ends the effect itself with Complete(). The
    // using-declaration keeps the base's other Play overloads visible, which this override would
    // otherwise hide.
    void Play() override { ++plays; }
    int plays = 0;
};

// A running seasonal quest whose current quest holds the cached collectables.
class FakeQuest final : public ICurrentSeasonalQuest {
public:
    // The badge shows the number of these ids, not the collected map: two ids read "-2".
    std::vector<std::string> cached;
    std::map<std::string, std::int32_t> collected;
    SeasonalQuestState CurrentState() const override { return SeasonalQuestState::Active; }
    std::string RequiredItemId() const override { return "acorn"; }
    const std::map<std::string, std::int32_t>& ItemsCollected() const override { return collected; }
    std::optional<std::int32_t> CurrentLevelItemsRequired() const override { return 10; }
    const std::vector<std::string>& CachedCollectableIds() const override { return cached; }
};

class FakeQuestFeature final : public SeasonalQuestFeature {
public:
    // The only switch for the feature's state, since it is otherwise always initialized and not
    // paused.
    bool enabled = true;
    // A test may set this to null to have a feature without a current quest.
    std::shared_ptr<FakeQuest> quest = std::make_shared<FakeQuest>();
    std::string icon = "acorn_icon";
    bool IsInitialized() const override { return true; }
    bool IsEnabled() const override { return enabled; }
    bool IsPaused() const override { return false; }
    std::shared_ptr<ICurrentSeasonalQuest> CurrentSeasonalQuest() const override { return quest; }
    std::string CollectableIcon() const override { return icon; }
};

} // namespace Corvella::Tillora::Presentation::Testing
