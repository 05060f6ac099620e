#pragma once

// A farm's story tutorials as its tutorial data assets give them: named tutorial scripts (the list the
// tutorial controller runs by name) and the scripts run when a task batch opens (by batch number). A new
// holder is empty and has no batch dictionary yet; InitTutorialData adds the content of one tutorial data
// asset. Main thread only.

#include "story/data/StoryScriptAsset.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {

struct TutorialScript {
    std::string name;
    StoryScriptRef script;
};

struct TutorialBatchScript {
    std::int32_t batch = 0;
    StoryScriptRef script;
};

// One tutorial data asset of a farm.
struct TutorialData_SO {
    std::string name;
    std::vector<TutorialScript> tutorials;
    std::vector<TutorialBatchScript> batches;
};

class TutorialDataHolder {
public:
    using BatchScripts = std::map<std::int32_t, StoryScriptRef>;

    // Appends the asset's tutorials to the list and enters its batch scripts (the first script of a batch is
    // kept); the batch dictionary exists from the first call on.
    void InitTutorialData(const TutorialData_SO& data) {
        BatchScripts& batches = batches_ ? *batches_ : batches_.emplace();
        for (const TutorialBatchScript& entry : data.batches) {
            batches.emplace(entry.batch, entry.script);
        }
        tutorialsList.insert(tutorialsList.end(), data.tutorials.begin(), data.tutorials.end());
    }

    // None until InitTutorialData ran.
    const BatchScripts* BatchesDictionary() const { return batches_ ? &*batches_ : nullptr; }

    // The tutorials handed to the tutorial controller, in asset order.
    std::vector<TutorialScript> tutorialsList;

private:
    std::optional<BatchScripts> batches_;
};

} // namespace Corvella::Story
