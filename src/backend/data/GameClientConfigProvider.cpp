/*
 * Turns the flat key and value list of a GameClientConfig into a lookup table. ConfigureAsync
 * reads the record and hands it to Configure, which pairs the texts, expands the placeholders and
 * moves the finished table in. TryGetValue and Count read the table under a shared lock and the
 * move takes the exclusive one, so readers meet either the old set or the new one.
 */
#include "backend/data/GameClientConfigProvider.h"

#include "backend/data/IDataProvider.h"
#include "framework/globalization/Unicode.h"

#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvella::Data {

namespace {

using ValueMap = std::unordered_map<std::string, std::string, KeyHash, KeyEqual>;

// The search goes on behind the inserted text, so a replacement that contains the placeholder
// itself is not expanded again and the loop ends. `what` must not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    std::size_t position = 0;
    while ((position = text.find(what, position)) != std::string::npos) {
        text.replace(position, what.size(), with);
        position += with.size();
    }
}

} // namespace

GameClientConfigProvider::GameClientConfigProvider(LanguageSource player, std::shared_ptr<const IAppConfig> appInfo,
                                                   std::shared_ptr<IDataProvider> dataProvider)
    : player_(std::move(player)), appInfo_(std::move(appInfo)), dataProvider_(std::move(dataProvider)),
      configValues_(0, KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!appInfo_) {
        throw ArgumentNullException("appInfo");
    }
    if (!dataProvider_) {
        throw ArgumentNullException("dataProvider");
    }
}

Task<> GameClientConfigProvider::ConfigureAsync(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    Task<std::shared_ptr<GameClientConfig>> read =
        IDataProviderExtensions::GetDataAsync<GameClientConfig>(*dataProvider_, std::move(cancellationToken));
    const std::shared_ptr<GameClientConfig> config = co_await read;
    // A null record completes the task as well: Configure leaves the old values and its false is
    // dropped.
    self->Configure(config.get());
}

std::string GameClientConfigProvider::Expand(std::string value, const std::string& language) const {
    const std::string assetsUrl = appInfo_->AssetsUrl();
    // The form with the slash goes first and swallows it: with the assets URL "assets/",
    // "{BASE_URL}/x.png" becomes "assets/x.png", not "assets//x.png".
    ReplaceAll(value, "{BASE_URL}/", assetsUrl);
    ReplaceAll(value, "{BASE_URL}", assetsUrl);
    ReplaceAll(value, "{PLATFORM}", appInfo_->PlatformTag());
    ReplaceAll(value, "{VERSION}", appInfo_->VersionTag());
    ReplaceAll(value, "{LANG}", language);
    return value;
}

bool GameClientConfigProvider::Configure(const GameClientConfig* config) {
    if (config == nullptr || !config->values) {
        return false;
    }
    // Pair the elements: an empty element in key position is skipped; the first value of a key wins.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::unordered_set<std::string> seen;
    const auto& values = *config->values;
    // ["a", "1", "", "b", "2"] gives a=1 and b=2: the empty text at index 2 is stepped over alone,
    // which shifts the pairing by one.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i] || values[i]->empty()) {
            continue;
        }
        if (i + 1 >= values.size()) {
            break;
        }
        const std::string& key = *values[i];
        const std::optional<std::string>& value = values[++i];
        // An empty first value still claims its key: ["a", "", "a", "1"] leaves no entry for a,
        // since the second pair is ignored here and the first is dropped below.
        if (seen.insert(key).second) {
            pairs.emplace_back(key, value.value_or(""));
        }
    }

    // The language is asked and the values are expanded before the lock is taken, so readers wait
    // only for the move.
    const std::string language = player_();
    ValueMap expanded(pairs.size(), KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase));
    for (auto& [key, value] : pairs) {
        if (Globalization::Unicode::IsNullOrWhiteSpace(key) || value.empty()) {
            continue;
        }
        // A later key that differs only in letter case replaces the earlier one.
        expanded.insert_or_assign(key, Expand(std::move(value), language));
    }
    std::unique_lock lock(valuesMutex_);
    configValues_ = std::move(expanded);
    return true;
}

bool GameClientConfigProvider::TryGetValue(std::string_view key, std::string& value) const {
    std::shared_lock lock(valuesMutex_);
    const auto found = configValues_.find(key);
    if (found == configValues_.end()) {
        return false;
    }
    value = found->second;
    return true;
}

std::size_t GameClientConfigProvider::Count() const {
    std::shared_lock lock(valuesMutex_);
    return configValues_.size();
}

} // namespace Corvella::Data
