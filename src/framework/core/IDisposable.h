#pragma once

namespace Corvella {

// Something with an explicit end of life. Dispose() is idempotent.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Corvella
