#pragma once

// An object whose state goes into the local save file under its own member.

#include <any>
#include <string>

namespace Corvella::Tillora::Save {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The name of the object's member in the save file.
    virtual std::string SaveId() const = 0;
    // The object's state as a value tree (a JsonTreeMap), or no value when it has none. The save manager passes
    // no map (nullptr), so the object makes a new one; a given map is filled and returned.
    virtual std::any Save(std::any* map) = 0;
};

} // namespace Corvella::Tillora::Save
