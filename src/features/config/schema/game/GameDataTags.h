#pragma once

#include "features/config/schema/DataTagTable.h"

namespace Corvella::Tillora {

// Every group of data tags the game reads, in one table: the place where a new group is hooked in.
void AddGameDataTags(DataTagTable& table);

} // namespace Corvella::Tillora
