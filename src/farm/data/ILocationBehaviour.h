#pragma once

// What the content controller reads of a location object of the farm scene: its id and whether it still
// exists in the scene. The location scene objects implement it; the controller only holds them.

#include <memory>
#include <string>

namespace Corvella::Tillora {

class ILocationBehaviour {
public:
    virtual ~ILocationBehaviour() = default;
    virtual std::string Id() const = 0;
    // False once the scene object is destroyed.
    virtual bool IsAlive() const = 0;
    // Some task object of the location carries that name.
    virtual bool ContainsItem(const std::string& itemName) const = 0;
};

using LocationBehaviourPtr = std::shared_ptr<ILocationBehaviour>;

} // namespace Corvella::Tillora
