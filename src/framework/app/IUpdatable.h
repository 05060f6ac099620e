#pragma once

namespace Corvella {

// Something called once per frame (or per interval) by an update provider.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

} // namespace Corvella
