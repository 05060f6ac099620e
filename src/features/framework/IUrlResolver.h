#pragma once

#include <string>

namespace Corvella::Features {

// Turns a relative content or service path into its full address.
class IUrlResolver {
public:
    virtual ~IUrlResolver() = default;
    virtual std::string Resolve(const std::string& path) const = 0;
};

} // namespace Corvella::Features
