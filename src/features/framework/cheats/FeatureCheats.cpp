/*
 * Drops null pointers when a cheat object is added, so that Names, like other readers of the list,
 * can dereference each element without a check.
 */
#include "features/framework/cheats/FeatureCheats.h"

namespace Corvella::Features {

std::vector<std::string> FeatureCheatsCollection::Names() const {
    std::vector<std::string> names;
    names.reserve(cheats_.size());
    for (const auto& cheats : cheats_) {
        names.push_back(cheats->ToString());
    }
    return names;
}

void FeatureCheatsCollection::Add(std::shared_ptr<IFeatureCheats> cheats) {
    if (cheats) {
        cheats_.push_back(std::move(cheats));
    }
}

} // namespace Corvella::Features
