#pragma once

// Something with a readable name for the log lines: placements, their queues and the actions that want to
// be recognisable in "[Placements] Invoke <class>(<tag>)".

#include <string>

namespace Corvella::Tillora {

class ITaggable {
public:
    virtual ~ITaggable() = default;
    virtual const std::string& Tag() const = 0;
};

} // namespace Corvella::Tillora
