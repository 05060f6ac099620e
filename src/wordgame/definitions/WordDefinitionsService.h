#pragma once

// The definitions of the running level's words, from the word-definitions service.
//
// A fetch forgets the definitions held, then (when the device is online and an address is configured) sends
// GET <address>?w=<words joined by ","> through the shared client "WordDefinitions" (created on first use,
// time-out 10 s, priority Foreground). Each word is percent-encoded as UTF-8 before joining, so a word holding
// "&", "#", "," or a non-ASCII letter reaches the service as that one word. The address is the configuration
// value "word_def_url" when it is set (https, or http on the loopback host), else the application
// configuration's WordDefinitionsUrl; with neither there is no request and no definitions.
//
// Failures are quiet: no internet, a time-out, a server error or an answer that is no array of {w, def} leave
// no definitions from the service and write a warning to the log. The game also ships definitions of its own
// (BuiltInDefinitions: a file of the service's answer form, read once through the same reader): without the
// service (offline, no address, a failed request) the level's words are looked up there. The fetch's success
// callback runs once definitions were read (no words at all count as an empty answer), its failure callback
// when neither the service nor the built-in file has any of the words. Two fetches running at once each store
// their answer when they end, so the one that finishes last stands.
//
// Lookups answer only while the player's language is "en"; words compare ignoring case.
//
// Main thread: the fetch's continuations come back to the context GetWordDefinitions was called on. Hold the
// service in a std::shared_ptr (a fetch in flight keeps it alive). Dispose cancels the fetches in flight.

#include "wordgame/game/IWordDefinitions.h"

#include "backend/config/IAppConfig.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/IDisposable.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "puzzle/plugins/FeatureServices.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::Tillora {

class WordDefinitionsService final : public IWordDefinitions,
                                     public IDisposable,
                                     public std::enable_shared_from_this<WordDefinitionsService> {
public:
    static constexpr const char* ClientName = "WordDefinitions";
    static constexpr std::chrono::seconds Timeout{10};
    static constexpr const char* UrlKey = "word_def_url";
    static constexpr const char* DefinitionsLanguage = "en";

    struct Services {
        // None: no fetch is ever sent.
        std::shared_ptr<Http::IHttpClientFactory> HttpClients;
        // The remote configuration ("word_def_url"); may be none.
        std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
        // The application configuration's address; may be none.
        std::shared_ptr<const IAppConfig> AppConfig;
        // None counts as online.
        std::shared_ptr<const INetworkReachability> Network;
        // The localization's current language code; none answers no lookup.
        std::function<std::string()> Language;
        // The application's object serializer (the shared JSON one when none).
        std::shared_ptr<const IObjectSerializer> Serializer;
        // The built-in definitions (a JSON array of {w, def}); empty: none. A missing or damaged file is logged
        // once and gives none.
        std::filesystem::path BuiltInDefinitions;
        // Required (ArgumentNullException "logger").
        std::shared_ptr<Logging::ILogger> Logger;
    };

    explicit WordDefinitionsService(Services services);

    // IWordDefinitions
    void GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess,
                            std::function<void()> onFailure = {}) override;
    bool HasWordDefinitions() const override { return !wordDefinitions_.empty(); }
    bool TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const override;

    // The entries of the words (empty without words, client factory or address, and on any failure).
    Task<std::vector<WordDefinitionDto>> GetWordDefinitionsAsync(std::vector<std::string> words,
                                                                 CancellationToken cancellationToken);

    // The built-in entries of these words, in the words' order (each word at most once).
    std::vector<WordDefinitionDto> BuiltInDefinitionsOf(const std::vector<std::string>& words);

    // The definitions held: empty until a fetch succeeds, replaced wholesale by each fetch.
    const std::vector<WordDefinitionDto>& WordDefinitions() const noexcept { return wordDefinitions_; }
    // "word_def_url" when set, else the application configuration's address ("" for none).
    std::string WordDefinitionsUrl() const;
    // The request address: the address, "?w=", then each word percent-encoded and joined with ",".
    static std::string QueryUrl(const std::string& address, const std::vector<std::string>& words);

    void Dispose() override;

private:
    static Task<> FetchAsync(std::shared_ptr<WordDefinitionsService> self, std::vector<std::string> words,
                             std::function<void()> onSuccess, std::function<void()> onFailure);
    // Holds the built-in entries of the words when there are any: onSuccess, else onFailure.
    void UseBuiltIn(const std::vector<std::string>& words, const std::function<void()>& onSuccess,
                    const std::function<void()>& onFailure);
    // The entries of the answer; none when nothing was fetched (no client factory or address, any failure).
    Task<std::optional<std::vector<WordDefinitionDto>>> TryGetWordDefinitionsAsync(std::vector<std::string> words,
                                                                                   CancellationToken cancellationToken);
    Http::HttpClient& Client();

    Services services_;
    std::shared_ptr<Http::HttpClient> client_;
    std::shared_ptr<CancellationTokenSource> lifetime_ = std::make_shared<CancellationTokenSource>();
    std::vector<WordDefinitionDto> wordDefinitions_;
    // Read on first use; none when there is no file or it did not read.
    std::optional<std::vector<WordDefinitionDto>> builtIn_;
    bool disposed_ = false;
};

} // namespace Corvella::Tillora
