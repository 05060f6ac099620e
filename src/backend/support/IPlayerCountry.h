#pragma once

// The player record's country as the country updater reads and writes it. The player layer stands above the
// backend, so the application hands the updater an adapter over its player record.

#include <optional>
#include <string>

namespace Corvella::Support {

class IPlayerCountry {
public:
    virtual ~IPlayerCountry() = default;
    // None until the country is known.
    virtual std::optional<std::string> Country() const = 0;
    virtual void SetCountry(const std::string& country) = 0;
};

} // namespace Corvella::Support
