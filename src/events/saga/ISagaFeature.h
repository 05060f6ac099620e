#pragma once

// What the level flow reads of the saga feature: the bank its levels come from. The interface is the level
// plugins' (they read the saga's current level), shared with them.

#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/LiveOpsServices.h"
