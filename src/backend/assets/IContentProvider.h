#pragma once

// Marks the source of downloadable scene content (the addressable system); it has no operations.

namespace Corvella::Assets {

class IContentProvider {
public:
    virtual ~IContentProvider() = default;
};

} // namespace Corvella::Assets
