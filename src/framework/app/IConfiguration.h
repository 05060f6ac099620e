#pragma once

// The layered configuration: a read-only key/value view over an ordered list of providers, each made by one
// source. Sources are collected in a builder; building asks every source for its provider, all at once.

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <vector>

namespace Corvella {

// One layer of values.
class IConfigurationProvider : public IReadOnlyKeyValueStorage {};

// The combined view.
class IConfiguration : public IReadOnlyKeyValueStorage {};

class IConfigurationBuilder;

// Makes one provider.
class IConfigurationSource {
public:
    virtual ~IConfigurationSource() = default;
    virtual Task<std::shared_ptr<IConfigurationProvider>> BuildAsync(IConfigurationBuilder& builder,
                                                                     CancellationToken cancellationToken) = 0;
};

class IConfigurationBuilder {
public:
    virtual ~IConfigurationBuilder() = default;
    // The sources in order; later ones override earlier ones. Must not change during a build.
    virtual std::vector<std::shared_ptr<IConfigurationSource>>& Sources() = 0;
};

} // namespace Corvella
