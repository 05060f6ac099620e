#pragma once

// Collects configuration sources and builds the configuration:
//
//   ConfigurationBuilder builder;
//   ConfigurationExtensions::Add(builder, [archive](IConfigurationBuilder&, CancellationToken token) {
//       return archive->LoadProviderAsync(token);
//   });
//   std::shared_ptr<ConfigurationRoot> config = co_await builder.BuildAsync(token);

#include "framework/app/ConfigurationRoot.h"
#include "framework/app/IConfiguration.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella {

class ConfigurationBuilder final : public IConfigurationBuilder {
public:
    static constexpr std::size_t InitialCapacity = 8;

    ConfigurationBuilder() { sources_.reserve(InitialCapacity); }

    std::vector<std::shared_ptr<IConfigurationSource>>& Sources() override { return sources_; }

    // Asks every source in order (each runs up to its first wait before the next is asked), awaits them all,
    // continuing on whichever thread finishes last, and returns a root over the providers in source order.
    // A failing source fails the build with its error (of several, the earliest source's); no root is made
    // then. A source that gives no provider fails the build with InvalidOperationException. The builder must
    // outlive the build.
    Task<std::shared_ptr<ConfigurationRoot>> BuildAsync(CancellationToken cancellationToken = {});

private:
    std::vector<std::shared_ptr<IConfigurationSource>> sources_;
};

using ConfigurationProviderFactory = std::function<Task<std::shared_ptr<IConfigurationProvider>>(
    IConfigurationBuilder& builder, CancellationToken cancellationToken)>;

// A source whose provider comes from a function.
class AsyncDelegateConfigurationSource final : public IConfigurationSource {
public:
    explicit AsyncDelegateConfigurationSource(ConfigurationProviderFactory providerFactory);
    Task<std::shared_ptr<IConfigurationProvider>> BuildAsync(IConfigurationBuilder& builder,
                                                             CancellationToken cancellationToken) override;

private:
    ConfigurationProviderFactory providerFactory_;
};

struct ConfigurationExtensions {
    // Appends an AsyncDelegateConfigurationSource; ArgumentNullException "providerFactory" for none.
    static IConfigurationBuilder& Add(IConfigurationBuilder& builder, ConfigurationProviderFactory providerFactory);
};

} // namespace Corvella
