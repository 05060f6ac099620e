// The definitions service over the real HTTP chain against a loopback server: the query it sends, the
// address it picks, its quiet failures (time-out on a manual timer queue, server error, bad answers), the
// "en" lookup and two fetches finishing out of order.

#include "backend/http/LoopbackServer.h"
#include "backend/support/SupportTestSupport.h"

#include "wordgame/definitions/WordDefinitionsService.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using ::Corvella::Testing::Gate;
using ::Corvella::Testing::LoopbackServer;
using ::Corvella::Testing::MapConfiguration;
using ::testing::ElementsAre;

// The flag can be flipped between two calls, which takes the same service offline and back online.
class SwitchableNetwork final : public INetworkReachability {
public:
    bool reachable = true;
    bool IsInternetReachable() const override { return reachable; }
};

// The words of a raw query "w=<a>,<b>,...": split at the commas the client put there, each piece decoded.
std::vector<std::string> DecodedWords(const std::string& target) {
    std::vector<std::string> words;
    const std::size_t start = target.find("?w=");
    // A target without the parameter gives an empty list rather than a list with one empty word.
    if (start == std::string::npos) {
        return words;
    }
    std::string rest = target.substr(start + 3);
    while (true) {
        const std::size_t comma = rest.find(',');
        // Splitting comes before decoding, so an encoded comma stays inside its word: "cat,a%2Cb"
        // gives "cat" and "a,b". For the last word no comma is found, and substr then takes the
        // rest.
        words.push_back(UriExtensions::UnescapeDataString(rest.substr(0, comma)));
        if (comma == std::string::npos) {
            return words;
        }
        rest = rest.substr(comma + 1);
    }
}

class WordDefinitionsServiceTest : public ::testing::Test {
protected:
    WordDefinitionsServiceTest() {
        // One handler serves both paths, so a test can offer two different addresses on the same
        // server. It runs on a server thread, apart from the test.
        server_.Routes().Get("/(define|other)", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            int status = 200;
            std::string type = "application/json";
            {
                // The lock covers only the copying. If it were held while waiting at the gate
                // below, the test would block as soon as it set a new answer or read the targets.
                std::lock_guard lock(mutex_);
                // The raw target is kept because decoding would hide how the words were encoded.
                targets_.push_back(req.target);
                parameterCount_ = req.params.size();
                body = body_;
                status = status_;
                type = contentType_;
            }
            // A request with "slow" in its target reports its arrival and then waits until the
            // test opens the gate. Its body is fixed, so an answer set in the meantime cannot leak
            // into it; status and type were copied on arrival.
            if (req.target.find("slow") != std::string::npos) {
                slow_.Enter();
                slow_.WaitOpen();
                body = R"([{"w":"slow","def":"late"}])";
            }
            res.status = status;
            res.set_content(body, type);
        });
        server_.Start();
        factory_ = std::make_shared<Http::HttpClientFactory>(Logging::NullLoggerFactory::Instance(),
                                                             Http::EngineWebRequestUtility::CreateHttpMessageHandler());
        appConfig_->Values.WordDefinitionsUrl = server_.Url("/define");
    }
    ~WordDefinitionsServiceTest() override {
        // The gate is opened first, so a handler still waiting there can finish before the server
        // is stopped. The service goes before the factory whose client it uses.
        slow_.Open();
        if (service_) {
            service_->Dispose();
        }
        factory_->Dispose();
        server_.Stop();
    }

    // Builds a service from the fixture's current members, so configuration, address and network
    // are set up before this call. Only the newest service is kept for the destructor, and a test
    // that makes several can dispose each one itself.
    std::shared_ptr<WordDefinitionsService> Service(std::filesystem::path builtIn = {}) {
        WordDefinitionsService::Services services;
        services.BuiltInDefinitions = std::move(builtIn);
        services.HttpClients = factory_;
        services.Configuration = configuration_;
        services.AppConfig = appConfig_;
        services.Network = network_;
        // The language is read from the fixture when the service asks, not fixed when it is built.
        services.Language = [this] { return language_; };
        services.Logger = logs_.first->CreateLogger("WordDefinitions");
        service_ = std::make_shared<WordDefinitionsService>(std::move(services));
        return service_;
    }
    void Answer(std::string body, int status = 200, std::string type = "application/json") {
        // Applies to requests that arrive from now on; one that has already copied its settings
        // keeps them.
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
        contentType_ = std::move(type);
    }
    std::vector<std::string> Targets() {
        // Returns a copy made under the lock, so the caller can go through it while the server
        // adds more.
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Pumps the main thread until `done` holds (bounded by a few seconds of real time).
    bool PumpUntil(const std::function<bool()>& done) {
        // Real time, independent of the manual timer queue that one test installs.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Pumping comes before the check because the callbacks that make the condition true
            // run inside the pump.
            main_.Pump();
            if (done()) {
                return true;
            }
            main_.WaitForPending(20ms);
        }
        // One last look, so a condition met during the final wait still counts.
        return done();
    }
    // Lets the requests in flight end (answers and failures alike).
    void Settle() {
        // For tests that expect nothing to happen and so have no condition to wait for. The waits
        // add up to about 0.3 s, which gives an unwanted answer or warning time to appear.
        for (int i = 0; i < 10; ++i) {
            main_.WaitForPending(30ms);
            main_.Pump();
        }
    }
    // Fetches and waits until the fetch has ended: true when it succeeded.
    bool Fetch(WordDefinitionsService& service, const std::vector<std::string>& words) {
        bool succeeded = false;
        // No failure callback is passed, so a failure is recognised by a new log entry. Any new
        // entry ends the wait, whatever its level; a fetch that neither succeeds nor logs runs
        // into the 5-s limit and counts as failed.
        const std::size_t before = logs_.second->Entries().size();
        service.GetWordDefinitions(words, [&succeeded] { succeeded = true; });
        PumpUntil([&] { return succeeded || logs_.second->Entries().size() > before; });
        return succeeded;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& entry : logs_.second->Entries()) {
            // Other levels are left out, so additional informational entries do not disturb the
            // tests that compare warnings.
            if (entry.Level == Logging::LogLevel::Warning) {
                warnings.push_back(entry.Message);
            }
        }
        return warnings;
    }

    MainThreadQueue main_;
    // Declared after the queue it points to, so it is also destroyed before it.
    SynchronizationContextScope mainScope_{&main_};
    LoopbackServer server_;
    Gate slow_;
    // Guards the targets, the parameter count and the answer settings, which the server thread and
    // the test share.
    std::mutex mutex_;
    std::vector<std::string> targets_;
    std::size_t parameterCount_ = 0;
    std::string body_ = R"([{"w":"cat","def":"a small animal"}])";
    int status_ = 200;
    std::string contentType_ = "application/json";
    std::shared_ptr<Http::HttpClientFactory> factory_;
    std::shared_ptr<MapConfiguration> configuration_ = std::make_shared<MapConfiguration>();
    std::shared_ptr<FixedAppConfig> appConfig_ = std::make_shared<FixedAppConfig>();
    std::shared_ptr<SwitchableNetwork> network_ = std::make_shared<SwitchableNetwork>();
    std::string language_ = "en";
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_ =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<WordDefinitionsService> service_;
};

// The words contain the characters that would break a query if sent as they are: "&" would start a
// second parameter, "#" would cut off the rest as a fragment, and a comma would split one word in
// two.
TEST_F(WordDefinitionsServiceTest, EachWordIsPercentEncodedSoTheServerReadsTheSameWords) {
    Answer(R"([{"w":"café","def":"a coffee house"},{"w":"r&b","def":"a kind of music"}])");
    auto service = Service();
    const std::vector<std::string> words = {"cat", "r&b", "café", "a,b", "#1", "x=y"};
    ASSERT_TRUE(Fetch(*service, words));

    const auto targets = Targets();
    ASSERT_EQ(targets.size(), 1u);
    // The separating commas stay plain while the one inside "a,b" becomes %2C. The é turns into
    // the two bytes of its UTF-8 form, %C3%A9.
    EXPECT_EQ(targets[0], "/define?w=cat,r%26b,caf%C3%A9,a%2Cb,%231,x%3Dy");
    EXPECT_EQ(DecodedWords(targets[0]), words);
    EXPECT_EQ(parameterCount_, 1u) << "a word added a query parameter";

    // The non-ASCII word is found ignoring its case.
    WordDefinitionDto found;
    // Lower-casing ASCII letters alone would leave the É as it is and miss this entry.
    ASSERT_TRUE(service->TryGetWordDefinition("CAFÉ", found));
    EXPECT_EQ(found.w, "café");
    EXPECT_EQ(found.def, "a coffee house");
    ASSERT_TRUE(service->TryGetWordDefinition("R&B", found));
    EXPECT_EQ(found.def, "a kind of music");
    // Case is ignored but accents are not.
    EXPECT_FALSE(service->TryGetWordDefinition("cafe", found));
}

// The configured address comes first, then the application's. An empty value and a refused one are
// treated like none and fall through to the application's address.
TEST_F(WordDefinitionsServiceTest, TheConfiguredAddressWinsOverTheApplicationsAndNoAddressSendsNothing) {
    struct Case {
        const char* name;
        // Tells a key that is absent from a key whose value is empty.
        std::optional<std::string> configured;
        std::string application;
        std::optional<std::string> expected; // the address asked, none: no request
    };
    const std::string local = server_.Url("/define");
    const std::string other = server_.Url("/other");
    for (const Case& c :
         {Case{"configured", local, "https://unused.example/", local},
          Case{"empty configured value", std::string(), local, local},
          Case{"plain http elsewhere is refused", "http://words.example/", other, other},
          Case{"application only", std::nullopt, local, local}, Case{"neither", std::nullopt, "", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex_);
            // Targets pile up over the whole test, so they are cleared for the count below to
            // cover this case only.
            targets_.clear();
        }
        std::map<std::string, std::string, std::less<>> values;
        if (c.configured) {
            values[WordDefinitionsService::UrlKey] = *c.configured;
        }
        // A service receives its configuration when it is built, so the new one is in place before
        // the service is made.
        configuration_ = std::make_shared<MapConfiguration>(std::move(values));
        appConfig_->Values.WordDefinitionsUrl = c.application;
        auto service = Service();
        // This is what pins the choice of address; the request count further down only shows that
        // something was asked. With no usable address the service reports an empty string.
        EXPECT_EQ(service->WordDefinitionsUrl(), c.expected.value_or(""));
        bool succeeded = false;
        service->GetWordDefinitions({"cat"}, [&succeeded] { succeeded = true; });
        if (c.expected) {
            ASSERT_TRUE(PumpUntil([&] { return succeeded; }));
            EXPECT_EQ(Targets().size(), 1u);
        } else {
            // With no address there is nothing to wait for, so time is given for a request that
            // should not come.
            Settle();
            EXPECT_FALSE(succeeded);
            EXPECT_TRUE(Targets().empty());
            EXPECT_FALSE(service->HasWordDefinitions());
        }
        service->Dispose();
    }
}

// A failure has to remove what an earlier fetch brought, not merely add nothing. Each case
// therefore loads a good definition first and then lets the second fetch fail.
TEST_F(WordDefinitionsServiceTest, ServerErrorsAndBadAnswersLeaveNoDefinitionsAndAWarning) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::string type;
    };
    // The first two bodies are valid, so the status alone makes them fail; in the case of the
    // other media type, the type does. One entry with a number as its word spoils the whole
    // answer.
    for (const Case& c : {Case{"server error", R"([{"w":"cat","def":"x"}])", 500, "application/json"},
                          Case{"not found", R"([{"w":"cat","def":"x"}])", 404, "application/json"},
                          Case{"no JSON", "<html>busy</html>", 200, "application/json"},
                          Case{"an object", R"({"w":"cat","def":"x"})", 200, "application/json"},
                          Case{"a number as word", R"([{"w":5,"def":"x"}])", 200, "application/json"},
                          Case{"another media type", R"([{"w":"cat","def":"x"}])", 200, "text/html"},
                          Case{"cut short", R"([{"w":"cat","def":)", 200, "application/json"}}) {
        SCOPED_TRACE(c.name);
        auto service = Service();
        Answer(R"([{"w":"cat","def":"a small animal"}])");
        ASSERT_TRUE(Fetch(*service, {"cat"}));
        ASSERT_TRUE(service->HasWordDefinitions());

        // Leaves only what the failing fetch logs, so the comparison below can demand exactly one
        // warning.
        logs_.second->Clear();
        Answer(c.body, c.status, c.type);
        EXPECT_FALSE(Fetch(*service, {"cat"}));
        EXPECT_FALSE(service->HasWordDefinitions());
        WordDefinitionDto found;
        EXPECT_FALSE(service->TryGetWordDefinition("cat", found));
        // The text is the same for the different kinds of failure.
        EXPECT_THAT(Warnings(), ElementsAre("Word definitions could not be fetched; none are shown"));
        service->Dispose();
    }
}

// An answer without entries is a success: the callback runs and nothing is logged, unlike the
// malformed answers above.
TEST_F(WordDefinitionsServiceTest, ANullOrEmptyAnswerSucceedsWithNoDefinitions) {
    for (const char* body : {"null", "[]"}) {
        SCOPED_TRACE(body);
        Answer(body);
        auto service = Service();
        EXPECT_TRUE(Fetch(*service, {"cat"}));
        EXPECT_FALSE(service->HasWordDefinitions());
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(WordDefinitionsServiceTest, TheRequestTimesOutAfterTenSeconds) {
    ManualTimerQueue timers;
    // Installed before the service sends anything, so the request's time-out runs on this queue
    // and moves only when the test advances it.
    TimerQueueScope scope(timers);
    auto service = Service();
    bool succeeded = false;
    service->GetWordDefinitions({"slow"}, [&succeeded] { succeeded = true; });
    // The request must have reached the server first, so that the time-out hits one that is really
    // waiting for its answer.
    ASSERT_TRUE(slow_.WaitEntered());

    // One millisecond short of the limit; the next step of 1 ms makes it 10,000 ms. The settling
    // in between gives a time-out that came too early the chance to be seen.
    timers.Advance(9999ms);
    Settle();
    EXPECT_TRUE(Warnings().empty()) << "ended before its time";

    timers.Advance(1ms);
    ASSERT_TRUE(PumpUntil([&] { return !Warnings().empty(); }));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(service->HasWordDefinitions());
    const auto entries = logs_.second->Entries();
    ASSERT_FALSE(entries.empty());
    // The message names the limit, which tells this failure apart from a broken connection.
    EXPECT_THAT(ExceptionToString(entries.back().Exception), ::testing::HasSubstr("10 seconds"));
}

// The language decides about the lookup, not about the fetch: the definitions are held in each
// case, but only the exact code "en" gets an answer. "EN" and an empty code are refused.
TEST_F(WordDefinitionsServiceTest, LookupsAnswerOnlyInEnglish) {
    // Both entries match "CAT" when case is ignored, so the order in the answer decides and "a
    // small animal" wins.
    Answer(R"([{"w":"cat","def":"a small animal"},{"w":"Cat","def":"the second"}])");
    struct Case {
        std::string language;
        bool found;
    };
    for (const Case& c : {Case{"en", true}, Case{"de", false}, Case{"EN", false}, Case{"", false}}) {
        SCOPED_TRACE(c.language);
        language_ = c.language;
        auto service = Service();
        ASSERT_TRUE(Fetch(*service, {"cat"}));
        EXPECT_TRUE(service->HasWordDefinitions());
        WordDefinitionDto found;
        EXPECT_EQ(service->TryGetWordDefinition("CAT", found), c.found);
        if (c.found) {
            EXPECT_EQ(found.def, "a small animal") << "the first match answers";
        }
    }
}

// What counts is the order of finishing, not of asking. The slow fetch starts first but ends last,
// and its result replaces the other list as a whole instead of being merged into it.
TEST_F(WordDefinitionsServiceTest, TheFetchThatFinishesLastStands) {
    auto service = Service();
    int firstDone = 0;
    int secondDone = 0;
    service->GetWordDefinitions({"slow"}, [&firstDone] { ++firstDone; });
    // Makes sure the first request is parked at the gate before the second is sent; otherwise the
    // order would be left to chance.
    ASSERT_TRUE(slow_.WaitEntered());
    Answer(R"([{"w":"quick","def":"early"}])");
    service->GetWordDefinitions({"quick"}, [&secondDone] { ++secondDone; });
    ASSERT_TRUE(PumpUntil([&] { return secondDone == 1; }));
    WordDefinitionDto found;
    EXPECT_TRUE(service->TryGetWordDefinition("quick", found));

    // From here on the first fetch can finish, after the second has already stored its words.
    slow_.Open();
    ASSERT_TRUE(PumpUntil([&] { return firstDone == 1; }));
    EXPECT_FALSE(service->TryGetWordDefinition("quick", found));
    ASSERT_TRUE(service->TryGetWordDefinition("slow", found));
    EXPECT_EQ(found.def, "late");
    // The late answer must not call the other fetch's callback again.
    EXPECT_EQ(secondDone, 1);
}

TEST_F(WordDefinitionsServiceTest, OfflineOrWithoutWordsNothingIsAskedAndTheOldDefinitionsGo) {
    auto service = Service();
    ASSERT_TRUE(Fetch(*service, {"cat"}));
    ASSERT_TRUE(service->HasWordDefinitions());

    network_->reachable = false;
    bool succeeded = false;
    service->GetWordDefinitions({"cat"}, [&succeeded] { succeeded = true; });
    // Checked without pumping in between: the old definitions are dropped during the call itself,
    // not when a result comes in.
    EXPECT_FALSE(service->HasWordDefinitions());
    // Back online, so the network cannot be the reason why the empty word list sends nothing.
    network_->reachable = true;
    service->GetWordDefinitions({}, [&succeeded] { succeeded = true; });
    Settle();
    // The one target is the first fetch of this test.
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_TRUE(succeeded) << "no words is an empty success";
    EXPECT_FALSE(service->HasWordDefinitions());
    EXPECT_TRUE(Warnings().empty());
}

// The definitions the game ships answer for the level's words whenever the service cannot (offline, no address,
// a failed request); a word neither has is a failure the caller hears of, and a damaged file is logged.
TEST_F(WordDefinitionsServiceTest, WithoutTheServiceTheBuiltInDefinitionsAnswer) {
    // One row sets the network, the address, the server's status and the file, and states which
    // entries are held and how the caller hears of it.
    struct Case {
        const char* name;
        bool online;
        std::string address;
        int status;
        std::string file;
        std::vector<std::string> words;
        std::vector<std::string> held; // "w: def"
        bool succeeded;
        bool warned;
    };
    // The file's text for "cat" differs from the server's "a small animal", so the held text shows
    // which source answered.
    const std::string builtIn =
        R"([{"w":"cat","def":"a small domesticated feline"},{"w":"top","def":"the upper part"}])";
    // Offline, "CAT", "dog" and "top" give two entries: the lookup ignores case, and "dog" is left
    // out without failing the rest. Asked for alone, "dog" leaves nothing and becomes a failure,
    // with no warning. A failed request warns and still succeeds, because the file steps in. When
    // the server answers, its text is used and not the file's.
    const Case cases[] = {
        {"offline",
         false,
         server_.Url("/define"),
         200,
         builtIn,
         {"CAT", "dog", "top"},
         {"cat: a small domesticated feline", "top: the upper part"},
         true,
         false},
        {"no address", true, "", 200, builtIn, {"top"}, {"top: the upper part"}, true, false},
        {"a failed request",
         true,
         server_.Url("/define"),
         500,
         builtIn,
         {"cat"},
         {"cat: a small domesticated feline"},
         true,
         true},
        {"the service answers",
         true,
         server_.Url("/define"),
         200,
         builtIn,
         {"cat"},
         {"cat: a small animal"},
         true,
         false},
        {"a word neither has", false, "", 200, builtIn, {"dog"}, {}, false, false},
        {"a damaged file", false, "", 200, "[{\"w\":", {"cat"}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Corvella::Testing::ScratchFolder folder;
        ::Corvella::Testing::WriteBytes(folder / "en.json", c.file);
        // The log is shared by the rows, so an earlier row's warning would otherwise count for
        // this one.
        logs_.second->Clear();
        Answer(R"([{"w":"cat","def":"a small animal"}])", c.status);
        appConfig_->Values.WordDefinitionsUrl = c.address;
        network_->reachable = c.online;
        auto service = Service(folder / "en.json");
        bool succeeded = false;
        bool failed = false;
        // Passes both callbacks, since here a failure must reach the caller and not only the log.
        service->GetWordDefinitions(
            c.words, [&succeeded] { succeeded = true; }, [&failed] { failed = true; });
        // Either callback ends the wait; the next check then tells which one it was.
        ASSERT_TRUE(PumpUntil([&] { return succeeded || failed; }));
        EXPECT_EQ(succeeded, c.succeeded);
        std::vector<std::string> held;
        // Written as "word: definition" in the order held, so a wrong order fails as well as a
        // wrong text.
        for (const WordDefinitionDto& entry : service->WordDefinitions()) {
            held.push_back(entry.w + ": " + entry.def);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(!Warnings().empty(), c.warned);
        // Disposed while the scratch folder with its file still exists.
        service->Dispose();
    }
}

// Disposing with a request under way ends in silence: no success callback, no definitions and no
// warning about a fetch that was given up.
TEST_F(WordDefinitionsServiceTest, ADisposedServiceDropsTheAnswerInFlight) {
    auto service = Service();
    bool succeeded = false;
    service->GetWordDefinitions({"slow"}, [&succeeded] { succeeded = true; });
    ASSERT_TRUE(slow_.WaitEntered());
    service->Dispose();
    // Opened only after the disposal, so the answer is certain to come too late.
    slow_.Open();
    // Nothing is supposed to arrive, so the test gives a stray answer time to show itself.
    Settle();
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(service->HasWordDefinitions());
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
} // namespace Corvella::Tillora
