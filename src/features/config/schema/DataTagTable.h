#pragma once

// Which record type each data set of the configuration archive holds. Groups of tags are added by their
// owners' functions (AddStoreAndPaymentTags, AddAdvertisingTags, AddInLevelTags, ...), so the table lives here
// and every record stays with the folder that may see it:
//
//   DataTagTable table;
//   AddStoreAndPaymentTags(table);
//   auto record = co_await provider->GetDataAsync(entry.Tag, *entry.Type, token);   // a shared_ptr<record>
//   Json::JsonValue json = entry.Write(record);

#include "backend/data/DataType.h"
#include "backend/data/StructuredData.h"
#include "framework/json/FieldBasedJson.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct DataTagEntry {
    std::string Tag;
    // The record type, as a data provider reads it.
    const Data::DataType* Type = nullptr;
    // The record held by a provider's result (a shared_ptr of the type; empty: null) as JSON.
    Json::JsonValue (*Write)(const std::any& record) = nullptr;
};

class DataTagTable {
public:
    // The record type under its own tag (StructuredDataUtility::GetTag).
    template <typename TRecord> void Add() { Add<TRecord>(Data::StructuredDataUtility::GetTag<TRecord>()); }

    // The record type under a given tag. A tag holds one record type: adding another for it throws
    // InvalidOperationException; adding the same one again changes nothing.
    template <typename TRecord> void Add(std::string tag) {
        AddEntry(DataTagEntry{std::move(tag), &Data::DataType::Of<TRecord>(), &WriteRecord<TRecord>});
    }

    // The entry of the tag (tags compare exactly), or null.
    const DataTagEntry* Find(std::string_view tag) const;
    // In the order added.
    const std::vector<DataTagEntry>& Entries() const noexcept { return entries_; }

    // A new record of the tag's type read from JSON text; ArgumentException for a tag not in the table,
    // FormatException for text the record cannot be read from.
    std::any Bind(std::string_view tag, std::string_view text) const;

private:
    void AddEntry(DataTagEntry entry);

    template <typename TRecord> static Json::JsonValue WriteRecord(const std::any& record) {
        const auto value = Data::DataResults::Cast<TRecord>(record);
        return value ? Json::FieldBased::ToJsonValue(*value) : Json::JsonValue();
    }

    std::vector<DataTagEntry> entries_;
};

} // namespace Corvella::Tillora
