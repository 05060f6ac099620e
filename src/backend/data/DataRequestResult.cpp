/*
 * Turns request and fetch results into one-line text, with an absent tag shown as empty.
 */
#include "backend/data/DataRequestResult.h"

#include "backend/data/FetchRequestResult.h"

namespace Corvella::Data {

std::string ToString(DataSourceTypes source) {
    switch (source) {
    case DataSourceTypes::Default:
        return "Default";
    case DataSourceTypes::Cache:
        return "Cache";
    case DataSourceTypes::Remote:
        return "Remote";
    }
    // A number outside the enumerators, such as 7, comes out as its digits.
    return std::to_string(static_cast<std::int32_t>(source));
}

std::string DataRequestResult::ToString() const {
    // The Data:: prefix is needed because the member ToString hides the namespace's function of
    // that name.
    return "ETag=" + ETag.value_or("") + ", DataSource=" + Data::ToString(DataSource) +
           " StatusCode=" + (StatusCode ? Http::HttpStatusCodes::Name(*StatusCode) : std::string());
}

std::string FetchRequestResult::ToString() const {
    return "ETag=" + ETag.value_or("") + ", StatusCode=" + Http::HttpStatusCodes::Name(StatusCode) +
           ", File=" + std::filesystem::absolute(File).string();
}

} // namespace Corvella::Data
