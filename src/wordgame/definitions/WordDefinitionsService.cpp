/*
 * Fetches definitions for a list of words, falls back to a built-in file and answers lookups from
 * the entries held. GetWordDefinitions clears the held entries and either uses the built-in ones
 * at once or starts FetchAsync, which stores the answer or falls back after the request ends.
 * TryGetWordDefinitionsAsync keeps "nothing fetched" (no value) apart from "fetched, but empty",
 * and that difference decides whether the fallback runs. Code that resumes after a wait checks
 * disposed_ before it touches the state.
 */
#include "wordgame/definitions/WordDefinitionsService.h"

#include "wordgame/definitions/WordDefinitionsAnswer.h"

#include "backend/http/HttpClientExtensions.h"
#include "features/config/ConfigExtensions.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <fstream>
#include <sstream>

namespace Corvella::Tillora {

namespace {

std::shared_ptr<const IObjectSerializer> SharedSerializer() {
    // The deleter does nothing because the serializer is a shared instance this pointer does not
    // own.
    static const std::shared_ptr<const IObjectSerializer> serializer(&JsonObjectSerializer::Instance(),
                                                                     [](const IObjectSerializer*) {});
    return serializer;
}

} // namespace

WordDefinitionsService::WordDefinitionsService(Services services) : services_(std::move(services)) {
    // The logger is used without a null check from here on, so a missing one is refused at
    // construction.
    if (!services_.Logger) {
        throw ArgumentNullException("logger");
    }
    if (!services_.Serializer) {
        services_.Serializer = SharedSerializer();
    }
}

std::string WordDefinitionsService::WordDefinitionsUrl() const {
    const std::optional<std::string> configured =
        ConfigExtensions::GetWordDefinitionsUrl(services_.Configuration.get());
    // An empty configured value counts as not set and falls through to the application
    // configuration.
    if (configured && !configured->empty()) {
        return *configured;
    }
    return services_.AppConfig ? services_.AppConfig->WordDefinitionsUrl() : std::string();
}

// The commas between words stay bare while one inside a word is escaped: for address A, the words
// "cat" and "a,b" give A?w=cat,a%2Cb.
std::string WordDefinitionsService::QueryUrl(const std::string& address, const std::vector<std::string>& words) {
    std::string url = address + "?w=";
    bool first = true;
    for (const std::string& word : words) {
        if (!first) {
            url += ',';
        }
        first = false;
        url += UriExtensions::EscapeDataString(word);
    }
    return url;
}

bool WordDefinitionsService::TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const {
    // The language is asked on each lookup, so a switch away from "en" hides the held entries
    // without dropping them, and switching back makes them available again.
    if (!services_.Language || services_.Language() != DefinitionsLanguage) {
        return false;
    }
    return WordDefinitionsAnswer::TryFind(wordDefinitions_, word, definition);
}

void WordDefinitionsService::GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess,
                                                std::function<void()> onFailure) {
    // Cleared before any early return, so a lookup never finds the previous words' entries while a
    // new fetch runs. After Dispose neither callback is called.
    wordDefinitions_.clear();
    if (disposed_) {
        return;
    }
    if (services_.Network && !services_.Network->IsInternetReachable()) {
        services_.Logger->LogDebug("Word definitions not fetched: no internet");
        // Offline, the callback runs inside this call, before GetWordDefinitions returns.
        UseBuiltIn(words, onSuccess, onFailure);
        return;
    }
    // The error handler holds the logger weakly, so a pending fetch does not keep it alive through
    // this handler.
    std::weak_ptr<Logging::ILogger> logger = services_.Logger;
    Forget(FetchAsync(shared_from_this(), words, std::move(onSuccess), std::move(onFailure)),
           [logger](std::exception_ptr error) {
               if (auto log = logger.lock()) {
                   log->LogWarning(error, "Word definitions fetch failed");
               }
           });
}

// Static, with its arguments taken by value: the coroutine owns the service, the words and the
// callbacks across the wait, whatever the caller does with its own.
Task<> WordDefinitionsService::FetchAsync(std::shared_ptr<WordDefinitionsService> self, std::vector<std::string> words,
                                          std::function<void()> onSuccess, std::function<void()> onFailure) {
    auto fetch = self->TryGetWordDefinitionsAsync(words, self->lifetime_->Token());
    std::optional<std::vector<WordDefinitionDto>> definitions = co_await fetch;
    // Dispose may have run during the wait; then nothing is stored and no callback runs.
    if (self->disposed_) {
        co_return;
    }
    // No value means nothing was fetched. An answer with no entries does have a value, so it is
    // stored and counts as success without a look at the built-in file.
    if (!definitions) {
        self->UseBuiltIn(words, onSuccess, onFailure);
        co_return;
    }
    // Whatever finished last stands, also over a fetch started later.
    self->wordDefinitions_ = std::move(*definitions);
    if (onSuccess) {
        onSuccess();
    }
}

void WordDefinitionsService::UseBuiltIn(const std::vector<std::string>& words, const std::function<void()>& onSuccess,
                                        const std::function<void()>& onFailure) {
    std::vector<WordDefinitionDto> entries = BuiltInDefinitionsOf(words);
    // One match is enough for success: for "cat" and "dog" with just "cat" built in, one entry is
    // stored and onSuccess runs. With no match onFailure runs and the held entries stay as they
    // are. An empty word list succeeds with no entries.
    if (entries.empty() && !words.empty()) {
        if (onFailure) {
            onFailure();
        }
        return;
    }
    wordDefinitions_ = std::move(entries);
    if (onSuccess) {
        onSuccess();
    }
}

std::vector<WordDefinitionDto> WordDefinitionsService::BuiltInDefinitionsOf(const std::vector<std::string>& words) {
    if (!builtIn_) {
        // Set to an empty list before reading, so a failed read leaves it empty and later calls
        // neither try the file again nor log again.
        builtIn_.emplace();
        if (!services_.BuiltInDefinitions.empty()) {
            try {
                std::ifstream file(services_.BuiltInDefinitions, std::ios::binary);
                if (!file) {
                    // Thrown so that a file that does not open is logged by the same handler as
                    // one that does not parse.
                    throw IOException("The file could not be opened");
                }
                std::ostringstream text;
                text << file.rdbuf();
                *builtIn_ = WordDefinitionsAnswer::Read(*services_.Serializer, text.str());
            } catch (const std::exception& error) {
                services_.Logger->LogWarning("The built-in word definitions {Path} could not be read: {Error}",
                                             services_.BuiltInDefinitions.string(), std::string(error.what()));
            }
        }
    }
    std::vector<WordDefinitionDto> entries;
    for (const std::string& word : words) {
        WordDefinitionDto definition;
        // The result is searched first, so "cat" followed by "CAT" adds one entry. Words without a
        // built-in definition are skipped.
        if (!WordDefinitionsAnswer::TryFind(entries, word, definition) &&
            WordDefinitionsAnswer::TryFind(*builtIn_, word, definition)) {
            entries.push_back(std::move(definition));
        }
    }
    return entries;
}

// Creates the client on first use and then reuses it. HttpClients must not be null here;
// TryGetWordDefinitionsAsync checks that before calling.
Http::HttpClient& WordDefinitionsService::Client() {
    if (!client_) {
        client_ = services_.HttpClients->CreateClient(ClientName);
        client_->SetTimeout(Timeout);
    }
    return *client_;
}

// Turns "nothing fetched" into an empty list, so the caller can't tell a failure from an empty
// answer. The held entries are not changed.
Task<std::vector<WordDefinitionDto>>
WordDefinitionsService::GetWordDefinitionsAsync(std::vector<std::string> words, CancellationToken cancellationToken) {
    std::shared_ptr<WordDefinitionsService> self = shared_from_this();
    auto fetch = TryGetWordDefinitionsAsync(std::move(words), std::move(cancellationToken));
    std::optional<std::vector<WordDefinitionDto>> definitions = co_await fetch;
    co_return definitions ? std::move(*definitions) : std::vector<WordDefinitionDto>{};
}

Task<std::optional<std::vector<WordDefinitionDto>>>
WordDefinitionsService::TryGetWordDefinitionsAsync(std::vector<std::string> words,
                                                   CancellationToken cancellationToken) {
    std::optional<std::vector<WordDefinitionDto>> none;
    // No words give an empty list with a value, not none, so no request is sent and FetchAsync
    // treats it as success.
    if (words.empty()) {
        co_return std::vector<WordDefinitionDto>{};
    }
    if (!services_.HttpClients || disposed_) {
        co_return none;
    }
    const std::string address = WordDefinitionsUrl();
    if (address.empty()) {
        services_.Logger->LogDebug("Word definitions not fetched: no address configured");
        co_return none;
    }
    // The service and its client stay alive while the request runs.
    std::shared_ptr<WordDefinitionsService> self = shared_from_this();
    // The comma operator first calls Client() to make sure client_ exists, then copies the
    // pointer, so the request holds its own share of the client.
    std::shared_ptr<Http::HttpClient> client = (Client(), client_);
    std::exception_ptr failure;
    try {
        auto get = Http::HttpClientExtensions::GetAsync<std::vector<WordDefinitionDto>>(
            *client, QueryUrl(address, words), services_.Serializer, Http::HttpRequestPriority::Foreground,
            std::move(cancellationToken));
        co_return co_await get;
    } catch (...) {
        failure = std::current_exception();
    }
    // A request that fails after Dispose, for example because Dispose cancelled it, is not worth a
    // warning.
    if (!self->disposed_) {
        self->services_.Logger->LogWarning(failure, "Word definitions could not be fetched; none are shown");
    }
    co_return none;
}

void WordDefinitionsService::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before Cancel, so a fetch that resumes because of the cancellation already sees it and
    // neither stores, logs nor calls back. A second Dispose returns early.
    disposed_ = true;
    wordDefinitions_.clear();
    lifetime_->Cancel();
    if (client_) {
        client_->Dispose();
    }
}

} // namespace Corvella::Tillora
