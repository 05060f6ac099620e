#pragma once

namespace Corvella::Tillora {

class DataTagTable;

// Every group of data tags the game reads, in one table: the place where a new group is hooked in.
void AddGameDataTags(DataTagTable& table);

} // namespace Corvella::Tillora
