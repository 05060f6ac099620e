#pragma once

// What the level flow reads of the daily-chase feature: its running campaign and what a saved daily-chase
// level's plugin says about its campaign (the level plugins' seams, shared with them), and the loader of the
// campaign's level files.

#include "puzzle/plugins/LiveOpsServices.h"

#include <string>

namespace Corvella::Tillora {

class IDailyChaseLevelLoader {
public:
    virtual ~IDailyChaseLevelLoader() = default;
    // The text of the level file `name` (a JSON level record, possibly led by a byte-order mark); false when
    // the loader has none.
    virtual bool TryGetDailyChaseLevelJson(const std::string& name, std::string& text) = 0;
};

} // namespace Corvella::Tillora
