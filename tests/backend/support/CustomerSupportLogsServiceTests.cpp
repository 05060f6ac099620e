// The support report as the backend receives it: posted to a loopback server, gunzipped and split into its
// form parts.

#include "SupportTestSupport.h"
#include "backend/http/FixedTokenProvider.h"
#include "backend/http/LoopbackServer.h"
#include "support/ScratchFolder.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/support/CustomerSupportLogsService.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/FileLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/logging/SimpleTextFormatter.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>

namespace Corvella::Support {

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

struct FormPart {
    std::string Name;
    // Stays empty when the part came without a file name. The route handler maps the library's
    // empty string to nullopt, which lets a test tell a text part from a log part.
    std::optional<std::string> FileName;
    std::string ContentType;
    std::string Body;
};

// One request as the route handler saw it, copied out because the library's request object lives
// no longer than the handler call. Tests inspect the copy after the send has finished.
struct Received {
    std::string ContentType;
    std::string ContentEncoding;
    std::string Token;
    // Needed beside Token because reading a missing header gives an empty string, the same as a
    // header sent with no value.
    bool HasToken = false;
    bool HasContentLength = false;
    std::string Path;
    // Kept in arrival order with duplicates left in, so the order of the form itself can be
    // checked.
    std::vector<FormPart> Parts;

    // Returns the first part with that name. A missing part throws out_of_range, which ends the
    // test with the name in the message instead of comparing against an empty body. The reference
    // is valid as long as this Received lives.
    const FormPart& Part(const std::string& name) const {
        for (const auto& part : Parts) {
            if (part.Name == name) {
                return part;
            }
        }
        throw std::out_of_range("no part " + name);
    }
    // Repeats arrival order and duplicates, so an ElementsAre on the result fails for a missing,
    // extra, doubled or misplaced part.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& part : Parts) {
            names.push_back(part.Name);
        }
        return names;
    }
};

// Log provider whose texts a test may change between two sends. Each call opens a new stream over
// the current text, so a second report reads from the beginning again.
class FakeLogs final : public Logging::ILogsProvider {
public:
    std::optional<std::string> Current = std::string("current log");
    // In the first test "n/a" is ordinary log text from here. The test without a provider expects
    // the same text, but there the service has to supply it.
    std::optional<std::string> Previous = std::string("n/a");
    std::unique_ptr<std::istream> GetCurrentLogForRead() override { return Open(Current); }
    std::unique_ptr<std::istream> GetPreviousLogForRead() override { return Open(Previous); }

private:
    static std::unique_ptr<std::istream> Open(const std::optional<std::string>& text) {
        // An empty optional plays a log that cannot be opened: the caller gets an exception, not a
        // null stream.
        if (!text) {
            throw IOException("The log copy could not be made.");
        }
        return std::make_unique<std::istringstream>(*text);
    }
};

// Throws in both directions, to show that a report still goes out when serialization fails.
class FailingSerializer final : public IObjectSerializer {
public:
    std::string SerializeValue(const Json::JsonValue&) const override { throw FormatException("cannot write"); }
    Json::JsonValue DeserializeValue(std::string_view) const override { throw FormatException("cannot read"); }
};

// A send runs from Make through the real HTTP handler to server_, whose route stores a Received
// for the test to check. A test arranges logs_, services_, factory_ and status_ before the send,
// since Make reads the members as they are at that moment.
class CustomerSupportLogsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is the "/api/" base from the value sources followed by the service's own
        // endpoint. Taking a ContentReader leaves the body unread until the handler calls reader,
        // so the headers are copied first.
        server_.Routes().Post("/api/redoriz/log/debugger/", [this](const httplib::Request& req, httplib::Response& res,
                                                                   const httplib::ContentReader& reader) {
            Received received;
            received.ContentType = req.get_header_value("Content-Type");
            received.ContentEncoding = req.get_header_value("Content-Encoding");
            received.HasToken = req.has_header("token");
            received.Token = req.get_header_value("token");
            received.HasContentLength = req.has_header("Content-Length");
            received.Path = req.path;
            // The server library inflates the gzip body and splits the form.
            reader(
                [&](const httplib::MultipartFormData& file) {
                    // Runs at the start of a part, before its data, so the entry added here is the
                    // one the data callback appends to.
                    FormPart part;
                    part.Name = file.name;
                    if (!file.filename.empty()) {
                        part.FileName = file.filename;
                    }
                    part.ContentType = file.content_type;
                    received.Parts.push_back(std::move(part));
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    // A large log may come in several pieces, so the data is appended, not
                    // assigned. back() is valid because the header callback has already pushed a
                    // part. Returning true keeps the reading going; false would abort it.
                    received.Parts.back().Body.append(data, length);
                    return true;
                });
            {
                // The handler runs on a server thread while the test body reads received_ on its
                // own. The lock is taken after the body has been read, so it covers just the push.
                std::lock_guard lock(mutex_);
                received_.push_back(std::move(received));
            }
            // The text is the same for a success and an error status. The first test finds
            // "accepted" again in the logged response line.
            res.status = status_;
            res.set_content("accepted", "text/plain");
        });
        // An exception in the handler would otherwise become a mere 500 answer, and the service
        // reports success on those, so the test could pass with a broken server. Recording a
        // failure makes it visible.
        server_.Routes().set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
                try {
                    std::rethrow_exception(ep);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the test server failed: " << e.what();
                }
                res.status = 500;
            });
        // Started after the route and the exception handler are in place, so no request can meet a
        // server without them.
        server_.Start();
        // No ITokenProvider is registered here: a test that wants a token, or a failing provider,
        // adds its own before sending.
        services_->Add<IObjectSerializer>(std::make_shared<JsonObjectSerializer>());
        services_->Add<Logging::ILogsProvider>(logs_);
        services_->Add<IConfiguration>(configuration_);
    }

    // Builds a new service from the fixture's current members, so a registry entry or a client
    // factory replaced beforehand takes effect without touching an existing service.
    std::shared_ptr<CustomerSupportLogsService> Make(std::string userId = "user-7") {
        CustomerSupportLogServiceValueSources sources;
        sources.ServicesUrl = [this] { return server_.Url("/api/"); };
        sources.UserId = [userId] { return userId; };
        // Unsorted, while the first test expects 3, 7, 12 in the extras, so a lost sort would
        // show.
        sources.UserSegments = [] { return std::vector<std::int32_t>{12, 3, 7}; };
        sources.DeviceModel = "Pixel Test";
        sources.Version = "1.42.3";
        auto values = std::make_shared<CustomerSupportLogServiceValues>(services_, std::move(sources));
        auto dependencies = std::make_shared<CustomerSupportLogServiceLogServiceDependencies>(services_);
        // The test server speaks plain HTTP on a loopback address, which the endpoint policy
        // refuses unless this flag is set.
        return std::make_shared<CustomerSupportLogsService>(logs_recorder_.first, factory_, dependencies, values,
                                                            ServiceEndpointPolicy{.AllowLoopbackHttp = true});
    }

    // Sends one report with a new service, waits for it and returns a copy of the latest request.
    // received_ is not cleared, so a test can call this repeatedly and get the newest one each
    // time.
    Received SendOne(CustomerSupportCategory category = CustomerSupportCategory::Feedback) {
        auto service = Make();
        auto task = service->SendReportAsync(category, "0123456789abcdef0123456789abcdef", {});
        GetResult(task);
        std::lock_guard lock(mutex_);
        // A failed request still completes the task successfully, so GetResult alone does not
        // prove that anything arrived. The check also keeps back() off an empty vector, and the
        // exception carries the recorded log to explain the cause.
        if (received_.empty()) {
            std::string why = "nothing received";
            for (const auto& m : logs_recorder_.second->Messages()) {
                why += " | " + m;
            }
            for (const auto& entry : logs_recorder_.second->Entries()) {
                if (entry.Exception) {
                    why += "; " + entry.Message + ": " + ExceptionToString(entry.Exception);
                }
            }
            throw std::runtime_error(why);
        }
        return received_.back();
    }

    // Matches the level exactly and keeps log order: asking for Warning leaves errors out. Entries
    // pile up over all sends of a test, so an exact list also proves that the earlier sends logged
    // nothing at that level.
    std::vector<std::string> MessagesAt(Logging::LogLevel level) const {
        std::vector<std::string> messages;
        for (const auto& entry : logs_recorder_.second->Entries()) {
            if (entry.Level == level) {
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }

    Testing::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Received> received_;
    int status_ = 200;
    std::shared_ptr<FakeLogs> logs_ = std::make_shared<FakeLogs>();
    std::shared_ptr<Testing::MapConfiguration> configuration_ = std::make_shared<Testing::MapConfiguration>();
    std::shared_ptr<ServiceRegistry> services_ = std::make_shared<ServiceRegistry>();
    // Uses the real message handler, so requests cross an actual socket. Its logger is the null
    // one, which keeps HTTP client messages out of the recorder and lets tests compare the
    // service's messages as complete lists.
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        Logging::NullLoggerFactory::Instance(), Http::EngineWebRequestUtility::CreateHttpMessageHandler());
    // The first element is the factory handed to the service, the second the target from which
    // tests read what was logged.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_recorder_ =
        Logging::RecordingLoggerTarget::CreateFactory();
};

TEST_F(CustomerSupportLogsServiceTest, PostsTheGzippedFormWithEveryPartInOrder) {
    auto service = Make();
    const auto received = [&] {
        // Registered before SendOne builds its service, so that service finds the token.
        services_->Add<ITokenProvider>(std::make_shared<Testing::FixedTokenProvider>("tok-123"));
        return SendOne();
    }();

    EXPECT_EQ(received.Path, "/api/redoriz/log/debugger/");
    EXPECT_EQ(received.ContentEncoding, "gzip");
    EXPECT_THAT(received.ContentType, HasSubstr("multipart/form-data; boundary="));
    EXPECT_EQ(received.Token, "tok-123");
    EXPECT_THAT(received.Names(), ElementsAre("ticketType", "ticketId", "deviceType", "appVersion", "uid", "extras",
                                              "currentLog", "prevLog"));
    EXPECT_EQ(received.Part("ticketType").Body, "Feedback");
    EXPECT_EQ(received.Part("ticketId").Body, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(received.Part("deviceType").Body, "Android");
    EXPECT_EQ(received.Part("appVersion").Body, "1.42.3");
    EXPECT_EQ(received.Part("uid").Body, "user-7");
    EXPECT_EQ(received.Part("ticketType").ContentType, "text/plain; charset=utf-8");
    EXPECT_FALSE(received.Part("ticketType").FileName);
    // Compared as parsed JSON, so key order and spacing do not matter, while the order of the
    // segments still does.
    const auto extras = nlohmann::json::parse(received.Part("extras").Body);
    EXPECT_EQ(extras, nlohmann::json::parse(R"({"DeviceModel":"Pixel Test","Segments":[3,7,12]})"));
    EXPECT_EQ(received.Part("currentLog").Body, "current log");
    // The two log parts carry a file name equal to their part name; the text part checked above
    // has none.
    EXPECT_EQ(received.Part("currentLog").FileName, "currentLog");
    EXPECT_EQ(received.Part("prevLog").Body, "n/a");
    EXPECT_EQ(received.Part("prevLog").FileName, "prevLog");
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Information),
                ElementsAre("Sending request Feedback with id 0123456789abcdef0123456789abcdef",
                            "Support request Feedback with id 0123456789abcdef0123456789abcdef is sent. Response "
                            "code: OK, accepted"));
    // The token's value is never logged.
    for (const auto& message : logs_recorder_.second->Messages()) {
        EXPECT_THAT(message, Not(HasSubstr("tok-123")));
    }
}

TEST_F(CustomerSupportLogsServiceTest, LogPartsSendTheTailUpToTheLimitOrTheirFallbackTexts) {
    // Two MiB, four times the default limit. Every 997th byte gets a letter that cycles through
    // 'b' to 'u': index 0 is 'b', 997 is 'c', and 19940 is 'b' again. A window cut at a slightly
    // wrong offset therefore differs from the expected tail.
    std::string big(2 * 1024 * 1024, 'a');
    for (std::size_t i = 0; i < big.size(); i += 997) {
        big[i] = static_cast<char>('b' + (i / 997) % 20);
    }
    logs_->Current = big;
    logs_->Previous = std::string(1000, 'p');
    auto received = SendOne();
    // The default limit is 524288 bytes, so the expected text starts at 2097152 - 524288 =
    // 1572864. The previous log, at 1000 bytes, is below its limit and arrives whole.
    EXPECT_EQ(received.Part("currentLog").Body, big.substr(big.size() - 524288));
    EXPECT_EQ(received.Part("prevLog").Body, std::string(1000, 'p'));

    // Zero turns the log off and yields "disabled", although LimitedLengthStream itself takes a
    // maximum of 0 as no limit. The blanks around 10 are accepted, leaving the last ten bytes of
    // the previous log.
    configuration_ = std::make_shared<Testing::MapConfiguration>(std::map<std::string, std::string, std::less<>>{
        {"logs_debugger_service_curr_logs_size", "0"}, {"logs_debugger_service_prev_logs_size", " 10 "}});
    services_->Add<IConfiguration>(configuration_);
    received = SendOne();
    EXPECT_EQ(received.Part("currentLog").Body, "disabled");
    EXPECT_EQ(received.Part("prevLog").Body, "pppppppppp");

    // A value that is not a number keeps the default.
    configuration_ = std::make_shared<Testing::MapConfiguration>(
        std::map<std::string, std::string, std::less<>>{{"logs_debugger_service_curr_logs_size", "lots"}});
    services_->Add<IConfiguration>(configuration_);
    // Makes FakeLogs throw on opening. The part is still sent, with the failure text as its body,
    // so the reader of the report learns why the log is missing.
    logs_->Previous.reset();
    received = SendOne();
    EXPECT_EQ(received.Part("currentLog").Body.size(), 524288u);
    EXPECT_THAT(received.Part("prevLog").Body, HasSubstr("An exception occurred during log creating "));
    EXPECT_THAT(received.Part("prevLog").Body, HasSubstr("The log copy could not be made."));
    // Covers all three sends: neither the disabled log nor the setting that is not a number counts
    // as an error.
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Error), ElementsAre("An exception occurred during log creating"));
}

TEST_F(CustomerSupportLogsServiceTest, WithoutLogsProviderOrUserIdOrSerializerThePartsFallBack) {
    // Holds a serializer and nothing else, so logs, configuration and token provider are all
    // absent for this service.
    auto bare = std::make_shared<ServiceRegistry>();
    bare->Add<IObjectSerializer>(std::make_shared<FailingSerializer>());
    services_ = bare;
    CustomerSupportLogServiceValueSources sources;
    sources.ServicesUrl = [this] { return server_.Url("/api/"); };
    // An empty id merely drops the uid part. A missing UserId function is a different case and
    // fails the call, as the test of bad values shows.
    sources.UserId = [] { return std::string(); };
    sources.Version = "2.0";
    auto service = std::make_shared<CustomerSupportLogsService>(
        logs_recorder_.first, factory_, std::make_shared<CustomerSupportLogServiceLogServiceDependencies>(bare),
        std::make_shared<CustomerSupportLogServiceValues>(bare, std::move(sources)),
        ServiceEndpointPolicy{.AllowLoopbackHttp = true});
    GetResult(service->SendReportAsync(CustomerSupportCategory::Bug, "id", {}));

    std::lock_guard lock(mutex_);
    ASSERT_EQ(received_.size(), 1u);
    const auto& received = received_[0];
    // uid and extras are gone, and the remaining parts keep their usual order.
    EXPECT_THAT(received.Names(),
                ElementsAre("ticketType", "ticketId", "deviceType", "appVersion", "currentLog", "prevLog"));
    EXPECT_EQ(received.Part("ticketType").Body, "Bug");
    EXPECT_EQ(received.Part("currentLog").Body, "n/a");
    EXPECT_EQ(received.Part("prevLog").Body, "n/a");
    EXPECT_FALSE(received.HasToken);
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Warning), ElementsAre("Token provider is null. Sending without token."));
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Error), ElementsAre("Unexpected exception"));
}

TEST_F(CustomerSupportLogsServiceTest, TokenFailuresAndErrorAnswersStillSendAndSucceed) {
    auto tokens = std::make_shared<Testing::FixedTokenProvider>("unused");
    // The failure comes as a faulted task, not as a throw from the call itself, so it surfaces
    // when the service awaits the token.
    tokens->Override = [](bool, CancellationToken) {
        return Task<std::string>::FromException(std::make_exception_ptr(InvalidOperationException("signed out")));
    };
    services_->Add<ITokenProvider>(tokens);
    // SendOne would rethrow a faulted report, so its normal return shows that a 500 answer does
    // not fail the caller. The status appears just in the log.
    status_ = 500;
    const auto received = SendOne();
    EXPECT_FALSE(received.HasToken);
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Warning), ElementsAre("Token is absent. Sending without token."));
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Information).back(), HasSubstr("Response code: InternalServerError"));
}

TEST_F(CustomerSupportLogsServiceTest, ATokenThatDoesNotComeWithinFiveSecondsIsGivenUp) {
    // Installed before the service starts, so its timeout and the delay below run on manual time
    // and the test need not wait five real seconds.
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    auto tokens = std::make_shared<Testing::FixedTokenProvider>("unused");
    // The lambda is a coroutine and captures nothing, so its body does not depend on the lambda
    // object staying alive across the wait.
    tokens->Override = [](bool, CancellationToken token) -> Task<std::string> {
        // Far longer than the limit, and bound to the token so that a cancellation can end it
        // early.
        auto wait = Task<>::Delay(std::chrono::hours{1}, token);
        co_await wait;
        co_return std::string("late");
    };
    services_->Add<ITokenProvider>(tokens);
    auto service = Make();
    auto task = service->SendReportAsync(CustomerSupportCategory::Loading, "t", {});
    // 4900 ms leaves the report waiting, and the next 100 ms reach exactly 5000, which pins the
    // limit from both sides.
    timers.Advance(4900ms);
    EXPECT_FALSE(task.IsCompleted());
    timers.Advance(100ms);
    GetResult(task);
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Warning),
                ElementsAre("Token obtaining is timed out. Sending without token."));
    std::lock_guard lock(mutex_);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_FALSE(received_[0].HasToken);
}

TEST_F(CustomerSupportLogsServiceTest, ANetworkFailureIsLoggedAndTheCallerSeesSuccess) {
    // Stopped before the send, so the connection finds no listener. The next GetResult is itself a
    // check: it would rethrow if the network error reached the caller.
    server_.Stop();
    auto service = Make();
    GetResult(service->SendReportAsync(CustomerSupportCategory::Bug, "gone", {}));
    EXPECT_THAT(MessagesAt(Logging::LogLevel::Warning).back(), "CS request failed Bug with id gone");
}

// Unlike a network failure, a value the service cannot use or an address the policy refuses does
// reach the caller as an exception.
TEST_F(CustomerSupportLogsServiceTest, BadValuesAndPlainHttpAddressesFailTheCaller) {
    struct Case {
        const char* Name;
        std::function<void(CustomerSupportLogServiceValueSources&)> Change;
    };
    // Each case spoils one value of an otherwise valid set, so a failure can be traced to that
    // value.
    const std::vector<Case> cases{
        {"version not a number", [](auto& s) { s.Version = "1.x"; }},
        {"no player", [](auto& s) { s.UserId = nullptr; }},
        {"plain http elsewhere", [](auto& s) { s.ServicesUrl = [] { return std::string("http://example.test/"); }; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CustomerSupportLogServiceValueSources sources;
        sources.ServicesUrl = [this] { return server_.Url("/api/"); };
        sources.UserId = [] { return std::string("u"); };
        sources.Version = "1.0";
        // Applied after the valid defaults and before sources is moved into the values object.
        c.Change(sources);
        auto service = std::make_shared<CustomerSupportLogsService>(
            logs_recorder_.first, factory_,
            std::make_shared<CustomerSupportLogServiceLogServiceDependencies>(services_),
            std::make_shared<CustomerSupportLogServiceValues>(services_, std::move(sources)),
            ServiceEndpointPolicy{.AllowLoopbackHttp = true});
        auto task = service->SendReportAsync(CustomerSupportCategory::Bug, "x", {});
        // The call stands outside the EXPECT_THROW, so the error has to arrive through the task; a
        // throw from SendReportAsync itself would fail the test.
        EXPECT_THROW(GetResult(task), Exception);
    }
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(received_.empty());
}

// Secrets of other requests reach the log file only redacted, so an uploaded log never carries them.
TEST_F(CustomerSupportLogsServiceTest, UploadedLogsCarryNoTokenOfTracedRequests) {
    // A folder of this process's own: the tests run side by side in other processes.
    const Corvella::Testing::ScratchFolder scratch("support_redaction");
    const auto folder = scratch.Path();
    {
        auto file = std::make_shared<Logging::FileLoggerTarget>(
            folder, Logging::LogLevel::Trace, std::make_shared<Logging::SimpleTextFormatter>(), nullptr);
        auto loggerFactory =
            Logging::LoggerFactoryBuilder().AddTarget(file).SetMinLogLevel(Logging::LogLevel::Trace).Build();
        auto traced = std::make_shared<Http::HttpClientFactory>(
            loggerFactory, Http::EngineWebRequestUtility::CreateHttpMessageHandler());
        traced->SetTraceRequests(true);
        // The flags are a scoped enum, so they are combined as integers and cast back. Tracing
        // both directions writes the request and the answer to the file.
        traced->SetTraceFlags(static_cast<Http::HttpLoggerHandler::Flags>(
            static_cast<int>(Http::HttpLoggerHandler::Flags::TraceRequest) |
            static_cast<int>(Http::HttpLoggerHandler::Flags::TraceResponse)));
        factory_ = traced;
        // The same target is both the sink of the HTTP trace and the source of the uploaded log,
        // so what tracing writes is what a later report sends.
        services_->Add<Logging::ILogsProvider>(file);
        services_->Add<ITokenProvider>(std::make_shared<Testing::FixedTokenProvider>("s3cr3t-token"));

        SendOne(); // its own request is traced into the file
        // Brings the first request's trace out to the file before the second report reads it.
        ASSERT_TRUE(file->Flush());
        const auto second = SendOne();
        const auto& uploaded = second.Part("currentLog").Body;
        // Shows that the trace really is in the upload. Without it the next check would also pass
        // on an empty log.
        EXPECT_THAT(uploaded, HasSubstr("redoriz/log/debugger/"));
        EXPECT_THAT(uploaded, Not(HasSubstr("s3cr3t-token")));
        // Called explicitly because services_ still holds the target, so leaving the block would
        // not destroy it.
        file->Dispose();
    }
}

} // namespace

} // namespace Corvella::Support
