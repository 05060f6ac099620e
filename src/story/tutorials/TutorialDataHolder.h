#pragma once

// The tutorial data of the loaded farm: the named tutorial scripts in cell order (the list the tutorial
// controller runs by name) and the batch scripts by batch number (read by the farm's task conversion). Main
// thread only.

#include "story/tutorials/TutorialData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Story {

class TutorialDataHolder {
public:
    using BatchScripts = std::map<std::int32_t, StoryScriptRef>;

    TutorialDataHolder() = default;

    // Told the text of each defect the fill passed over.
    using Report = std::function<void(const std::string&)>;

    // Replaces everything by the content of `cells`: named cells go to the list in order, batch cells to the
    // map. Of two batch cells of one number the first is kept and the second reported (one repeated batch
    // leaves the others, and the farm's tasks, in place). A batch id that is not a decimal integer throws
    // (FormatException); the holder is then left as it was.
    void InitTutorialData(std::vector<TutorialCellStruct> cells, const Report& report = {});

    // Named tutorials, shared so that the tutorial controller can keep following the farm shown.
    const std::shared_ptr<const std::vector<TutorialInfo>>& TutorialsList() const noexcept { return tutorialsList_; }
    const BatchScripts& BatchesDictionary() const noexcept { return batchesDictionary_; }
    const std::vector<TutorialCellStruct>& Batches() const noexcept { return batches_; }

private:
    std::shared_ptr<const std::vector<TutorialInfo>> tutorialsList_ = std::make_shared<std::vector<TutorialInfo>>();
    std::vector<TutorialCellStruct> batches_;
    BatchScripts batchesDictionary_;
};

} // namespace Corvella::Story
