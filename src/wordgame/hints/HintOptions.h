#pragma once

namespace Corvella::Lexiweave {

// How a booster is asked to act.
struct HintOptions {
    // The use needs no booster in stock.
    bool IsFree = false;
};

} // namespace Corvella::Lexiweave
