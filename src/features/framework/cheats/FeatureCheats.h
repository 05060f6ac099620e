#pragma once

// The cheats of the live-ops features, for the test panels of debug builds. A FeatureCheats<TFeature> holds
// its feature; a feature's own cheat type derives from it and adds the actions the panel offers.
//
// Cheats exist only where TILLORA_FEATURE_CHEATS is 1 (debug builds). Elsewhere FeatureCheatsCollection
// registers nothing: Register does not even construct the cheat object, so a release build holds no cheat
// and shows none.
//
//   cheats.Register<DailyChaseCheats>(dailyChase);   // DailyChaseCheats : FeatureCheats<DailyChaseFeature>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef TILLORA_FEATURE_CHEATS
#define TILLORA_FEATURE_CHEATS 0
#endif

namespace Corvella::Features {

// What a test panel lists.
class IFeatureCheats {
public:
    virtual ~IFeatureCheats() = default;
    virtual std::string ToString() const = 0;
};

template <typename TFeature> class FeatureCheats : public IFeatureCheats {
public:
    explicit FeatureCheats(std::shared_ptr<TFeature> feature) : Feature(std::move(feature)) {}

    std::shared_ptr<TFeature> Feature;

    // The feature's tag.
    std::string ToString() const override { return Feature ? std::string(Feature->Tag()) : std::string(); }
};

class FeatureCheatsCollection {
public:
    // Whether this build carries cheats at all.
    static constexpr bool Available = TILLORA_FEATURE_CHEATS != 0;

    // Makes and keeps the cheats of one feature; nothing at all in a build without cheats.
    template <typename TCheats, typename... Args> void Register(Args&&... args) {
        if constexpr (Available) {
            Add(std::make_shared<TCheats>(std::forward<Args>(args)...));
        }
    }

    const std::vector<std::shared_ptr<IFeatureCheats>>& All() const noexcept { return cheats_; }
    // The cheats' text forms (the features' tags), in registration order.
    std::vector<std::string> Names() const;

private:
    void Add(std::shared_ptr<IFeatureCheats> cheats);

    std::vector<std::shared_ptr<IFeatureCheats>> cheats_;
};

} // namespace Corvella::Features
