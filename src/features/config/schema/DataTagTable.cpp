/*
 * Keeps a list of tags with one record type each, which AddEntry guards and Bind uses to turn JSON
 * text into the right record.
 */
#include "features/config/schema/DataTagTable.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

// The pointer leads into entries_, so a later Add that grows the vector can leave it dangling.
const DataTagEntry* DataTagTable::Find(std::string_view tag) const {
    for (const auto& entry : entries_) {
        if (entry.Tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

std::any DataTagTable::Bind(std::string_view tag, std::string_view text) const {
    const DataTagEntry* entry = Find(tag);
    if (entry == nullptr) {
        throw ArgumentException("The data tag '" + std::string(tag) + "' has no record type.", "tag");
    }
    return entry->Type->ReadJson(text);
}

void DataTagTable::AddEntry(DataTagEntry entry) {
    if (entry.Tag.empty()) {
        throw ArgumentException("A data tag cannot be empty.", "tag");
    }
    if (const DataTagEntry* existing = Find(entry.Tag)) {
        // Compares the described types, not the DataType addresses.
        if (existing->Type->Type() == entry.Type->Type()) {
            return;
        }
        throw InvalidOperationException("The data tag '" + entry.Tag + "' already holds " + existing->Type->Name() +
                                        ", not " + entry.Type->Name() + ".");
    }
    // Reached only after both checks, so a rejected entry leaves the table unchanged.
    entries_.push_back(std::move(entry));
}

} // namespace Corvella::Tillora
