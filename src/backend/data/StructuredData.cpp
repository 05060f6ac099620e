#include "backend/data/StructuredData.h"

namespace Corvella::Data {

std::string StructuredDataUtility::TagFromTypeName(std::string_view simpleName) {
    constexpr std::string_view config = "Config";
    constexpr std::string_view data = "Data";
    if (simpleName.ends_with(config)) {
        simpleName.remove_suffix(config.size());
    } else if (simpleName.ends_with(data)) {
        simpleName.remove_suffix(data.size());
    }
    return std::string(simpleName);
}

} // namespace Corvella::Data
