#pragma once

// The interfaces every live-ops feature offers the collection and its neighbours, whichever family it
// belongs to.

#include "framework/app/IAsyncInitializable.h"
#include "framework/app/IMessenger.h"
#include "framework/common/TypeNames.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace Corvella::Features {

// A feature the collection initializes once and re-fetches when the player record was replaced.
class IFeature : public IAsyncInitializable {
public:
    // Reloads the saved state into the feature.
    virtual Task<> FetchAsync(CancellationToken cancellationToken) = 0;
};

class IFeatureInfo {
public:
    virtual ~IFeatureInfo() = default;
    virtual bool IsRequired() const = 0;
    virtual bool IsInitializedAndEnabled() const = 0;
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
};

// A feature another one waits for.
class IFeatureDependency {
public:
    virtual ~IFeatureDependency() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The running initialization or fetch, or a completed task when none runs. It never faults.
    virtual Task<> WaitInitializedAsync() = 0;
};

struct FeatureTags {
    // The tag of a feature class without one of its own: the class name less a trailing "Feature"
    // ("PiggyBankFeature" -> "PiggyBank"; a name without that ending is used whole).
    static std::string DefaultTag(const std::type_info& featureClass) {
        std::string tag = ShortTypeName(featureClass.name());
        constexpr std::string_view suffix = "Feature";
        if (tag.size() > suffix.size() && tag.ends_with(suffix)) {
            tag.resize(tag.size() - suffix.size());
        }
        return tag;
    }
};

} // namespace Corvella::Features
