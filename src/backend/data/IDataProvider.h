#pragma once

// Typed records by tag. A provider receives the requested type as a DataType and answers a std::any holding a
// std::shared_ptr of that type (empty: a null record); the template forms do the casting:
//
//   auto costs = co_await IDataProviderExtensions::GetDataAsync<SkuCostConfig>(*provider, token);  // tag "costs"
//   auto raw = co_await provider->GetDataAsync<Data::DataBytes>("costs", token);
//
// Every read gives the caller a record of its own. Byte results may be shared with the provider's entry
// cache: callers must not change them.

#include "backend/data/DataType.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <any>
#include <memory>
#include <string>

namespace Corvella::Data {

class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    virtual Task<std::any> GetDataAsync(std::string tag, const DataType& dataType,
                                        CancellationToken cancellationToken) = 0;

    // The record of type TData under the tag. Implementations add `using IDataProvider::GetDataAsync;`.
    template <typename TData>
    Task<std::shared_ptr<TData>> GetDataAsync(std::string tag, CancellationToken cancellationToken = {}) {
        return ReadAs<TData>(this, std::move(tag), std::move(cancellationToken));
    }

private:
    // Errors of the provider, also those it throws at once, end the returned task. The provider is used only
    // before the first wait.
    template <typename TData>
    static Task<std::shared_ptr<TData>> ReadAs(IDataProvider* provider, std::string tag, CancellationToken token) {
        Task<std::any> read = provider->GetDataAsync(std::move(tag), DataType::Of<TData>(), std::move(token));
        const std::any value = co_await read;
        co_return DataResults::Cast<TData>(value);
    }
};

struct IDataProviderExtensions {
    // The record of TData under the tag of TData (StructuredDataUtility::GetTag).
    template <typename TData>
    static Task<std::shared_ptr<TData>> GetDataAsync(IDataProvider& dataProvider,
                                                     CancellationToken cancellationToken = {}) {
        return dataProvider.GetDataAsync<TData>(StructuredDataUtility::GetTag<TData>(), std::move(cancellationToken));
    }
};

} // namespace Corvella::Data
