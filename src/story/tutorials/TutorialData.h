#pragma once

// A farm's story tutorial content as its tutorial data assets hold it: cells that are either a named tutorial
// script or the script of a task batch (by batch number written in decimal), and the named script the
// tutorial controller runs.

#include "story/data/StoryScriptAsset.h"

#include <string>
#include <vector>

namespace Corvella::Story {

// One named tutorial script; the script may be missing.
struct TutorialInfo {
    std::string name;
    StoryScriptRef script;
};

// One cell of a tutorial data asset.
struct TutorialCellStruct {
    // True: a batch script, `batchId` is the batch number; false: a named tutorial, `batchId` is its name.
    bool isBatch = false;
    std::string batchId;
    StoryScriptRef batchAsset;
};

// A tutorial data asset: its ordered cells.
struct TutorialData_SO {
    std::string name;
    std::vector<TutorialCellStruct> batches;

    const std::vector<TutorialCellStruct>& Batches() const noexcept { return batches; }
};

} // namespace Corvella::Story
