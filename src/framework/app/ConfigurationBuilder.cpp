/*
 * Builds a configuration root by starting every source, waiting until all have finished and then
 * collecting their providers in list order. Failures are held in the tasks until that collection,
 * so one failing source doesn't keep the others from being asked or awaited. The delegate source
 * and the Add extension let a plain function take part in the same path.
 */
#include "framework/app/ConfigurationBuilder.h"

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TaskCombinators.h"

namespace Corvella {

Task<std::shared_ptr<ConfigurationRoot>> ConfigurationBuilder::BuildAsync(CancellationToken cancellationToken) {
    // Iterates over a copy because each source receives this builder and could change its list; a
    // source added that way is not part of this build.
    const auto sources = sources_;
    std::vector<Task<std::shared_ptr<IConfigurationProvider>>> tasks;
    std::vector<Task<>> all;
    tasks.reserve(sources.size());
    all.reserve(sources.size());
    for (const auto& source : sources) {
        Task<std::shared_ptr<IConfigurationProvider>> task;
        try {
            if (!source) {
                throw InvalidOperationException("The configuration source list holds no source.");
            }
            task = source->BuildAsync(*this, cancellationToken);
        } catch (...) {
            // A source that throws before returning a task becomes a failed task, so it takes the
            // same path as a later failure and keeps its place in the order.
            task = Task<std::shared_ptr<IConfigurationProvider>>::FromException(std::current_exception());
        }
        tasks.push_back(task);
        all.push_back(task);
    }
    if (!all.empty()) {
        try {
            co_await WhenAll(all).ConfigureAwait(false);
        } catch (...) {
            // Reported below in source order.
        }
    }
    std::vector<std::shared_ptr<IConfigurationProvider>> providers;
    providers.reserve(tasks.size());
    try {
        for (const auto& task : tasks) {
            // If the second and third of three sources fail, the second's error leaves the loop
            // here and the first's provider is released below.
            auto provider = task.Result(); // rethrows the source's failure
            if (!provider) {
                throw InvalidOperationException("The configuration source did not create a provider.");
            }
            providers.push_back(std::move(provider));
        }
    } catch (...) {
        // No root is made: release what the other sources built.
        for (const auto& task : tasks) {
            // Only successful tasks are read, so Result cannot rethrow here. A null provider fails
            // the cast and is skipped.
            if (task.IsCompletedSuccessfully()) {
                if (auto disposable = std::dynamic_pointer_cast<IDisposable>(task.Result())) {
                    try {
                        // An error from Dispose is swallowed so that the remaining providers are
                        // still released and the build's own error is the one rethrown.
                        disposable->Dispose();
                    } catch (...) {
                    }
                }
            }
        }
        throw;
    }
    co_return std::make_shared<ConfigurationRoot>(std::move(providers));
}

AsyncDelegateConfigurationSource::AsyncDelegateConfigurationSource(ConfigurationProviderFactory providerFactory)
    : providerFactory_(std::move(providerFactory)) {
    // Tests the member, since the parameter has already been moved from.
    if (!providerFactory_) {
        throw ArgumentNullException("providerFactory");
    }
}

Task<std::shared_ptr<IConfigurationProvider>>
AsyncDelegateConfigurationSource::BuildAsync(IConfigurationBuilder& builder, CancellationToken cancellationToken) {
    return providerFactory_(builder, std::move(cancellationToken));
}

IConfigurationBuilder& ConfigurationExtensions::Add(IConfigurationBuilder& builder,
                                                    ConfigurationProviderFactory providerFactory) {
    // Checked before the append, so an empty function leaves the source list unchanged.
    if (!providerFactory) {
        throw ArgumentNullException("providerFactory");
    }
    builder.Sources().push_back(std::make_shared<AsyncDelegateConfigurationSource>(std::move(providerFactory)));
    return builder;
}

} // namespace Corvella
