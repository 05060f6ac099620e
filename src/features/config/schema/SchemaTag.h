#pragma once

// One data set of the configuration archive and the record it holds: any tag table takes a list of these.
// Rebind reads the data set's JSON text into its record (absent members keep their defaults, unknown members
// are ignored, enumerations stay numbers) and writes the record back as compact JSON; malformed text or a
// member of the wrong type fails with FormatException naming the member.

#include "backend/data/StructuredData.h"
#include "framework/json/FieldBasedJson.h"

#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct SchemaTag {
    std::string_view tag;
    // The record type's name, for log lines.
    std::string_view record;
    std::string (*Rebind)(std::string_view json);
};

template <typename TRecord> std::string RebindSchemaRecord(std::string_view json) {
    return Json::FieldBased::ToJson(Json::FieldBased::FromJson<TRecord>(json));
}

// The entry of a record type that names its data tag.
template <typename TRecord> constexpr SchemaTag MakeSchemaTag(std::string_view record) {
    static_assert(Data::HasStructuredDataAttribute<TRecord>, "the record names its data tag");
    return SchemaTag{TRecord::DataAttribute.Tag, record, &RebindSchemaRecord<TRecord>};
}

} // namespace Corvella::Tillora

// The field table of a record that only names a data tag and adds no keys to its base.
#define TILLORA_SCHEMA_BASE_FIELDS(Type, Base)                                                                         \
    [[maybe_unused]] constexpr auto CorvellaJsonFields(const Type*) {                                                  \
        return CorvellaJsonFields(static_cast<const Base*>(nullptr));                                                  \
    }
