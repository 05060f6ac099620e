#pragma once

// The texts the booster views show are the booster's own data: its kind, icon, name and description.

#include "wordgame/hints/HintData.h"

namespace Corvella::Lexiweave {

using HintTexts = HintData;

} // namespace Corvella::Lexiweave
