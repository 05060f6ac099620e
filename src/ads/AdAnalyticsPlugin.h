#pragma once

// The ads provider's analytics plug-in: the provider its ad events go to and the fixed properties (device and
// session) each of them carries, in the order they were added.

#include "ads/AdProviderPlugin.h"

#include "analytics/IAnalyticsProvider.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class AdAnalyticsPlugin : public AdProviderPlugin {
public:
    explicit AdAnalyticsPlugin(std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
        : analytics_(std::move(analytics)) {}

    // A key added again keeps its place and takes the new value.
    void AddProperty(const std::string& key, std::string value) {
        for (auto& property : properties_) {
            if (property.first == key) {
                property.second = std::move(value);
                return;
            }
        }
        properties_.emplace_back(key, std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& Properties() const noexcept { return properties_; }
    const std::shared_ptr<Analytics::IAnalyticsProvider>& Analytics() const noexcept { return analytics_; }

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::vector<std::pair<std::string, std::string>> properties_;
};

} // namespace Corvella::Tillora
