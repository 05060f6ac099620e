// Bodies through the libcurl transport, against a loopback server: compressed answers, the limit of bodies
// held in memory, downloads streamed to their file, and how request bodies are read.

#include "LoopbackServer.h"
#include "ScoreDto.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace Corvella::Http {

namespace {

using namespace std::chrono_literals;
using Testing::Gate;
using Testing::Json;
using Testing::LoopbackServer;

// Compresses in a single call. The output buffer is sized for the worst case beforehand, so one
// deflate with Z_FINISH has room for the whole stream and no loop is needed.
std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); // 16: gzip framing
    // The bound depends on the settings of the stream, so it is asked for after deflateInit2.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    // zlib declares its input pointer as non-const by default but only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the unused rest of the worst-case buffer, which would otherwise follow the gzip data as
    // zero bytes.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// An answer of fixed bytes with a known length (the server never compresses it on its own).
void SetFixedBody(httplib::Response& res, std::string body, const char* type) {
    // The provider runs after the route handler has returned, so the lambda shares ownership of
    // the bytes instead of pointing at a local.
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), type, [shared](size_t offset, size_t length, httplib::DataSink& sink) {
        sink.write(shared->data() + offset, length);
        return true;
    });
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The size of each of the two pieces of the streamed body: 65536 bytes, so 131072 in all.
constexpr std::size_t StreamHalf = 64 * 1024;

// Puts a real client in front of a loopback server whose routes each produce one kind of body.
// Route handlers run on server threads, so what they record for the test (offered_ and posted_) is
// guarded by mutex_, and half_ lets a test hold an answer back midway.
class HttpBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server_.Routes();
        // Compresses like a web server that has gzip on: only when the request offers it.
        routes.Get("/gzip/(\\w+)", [this](const httplib::Request& req, httplib::Response& res) {
            // Any word other than json gives the plain text, so /gzip/text and /gzip/file answer
            // with the same body.
            const std::string kind = req.matches[1];
            const std::string body = kind == "json" ? R"({"name":"zipped","count":7})" : "plain words, zipped";
            const char* type = kind == "json" ? "application/json" : "text/plain";
            const auto offered = req.get_header_value("Accept-Encoding");
            {
                // The lock covers only the assignment; the answer is compressed and set without
                // it.
                std::lock_guard lock(mutex_);
                offered_ = offered;
            }
            if (offered.find("gzip") == std::string::npos) {
                SetFixedBody(res, body, type);
                return;
            }
            res.set_header("Content-Encoding", "gzip");
            SetFixedBody(res, Gzip(body), type);
        });
        // The header promises gzip but the body is plain text, so decoding has to fail although
        // the transfer itself is complete.
        routes.Get("/badgzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            SetFixedBody(res, "this is not gzip at all", "text/plain");
        });
        routes.Get("/bytes/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            SetFixedBody(res, std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        routes.Get("/json/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // The frame is the JSON with an empty name, 21 bytes long. The name is padded to reach
            // the size asked for: /json/1000 gets 979 letters. The size must be at least 21, or
            // the unsigned subtraction wraps around.
            const std::string frame = R"({"name":"","count":1})";
            const auto size = std::stoul(req.matches[1]);
            SetFixedBody(res, R"({"name":")" + std::string(size - frame.size(), 'n') + R"(","count":1})",
                         "application/json");
        });
        // Sends the first half at once and the second only when the test opens half_. The provider
        // is called with the offset reached so far, 0 and then 65536, which selects both the
        // waiting and the letter.
        routes.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(2 * StreamHalf, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= StreamHalf) {
                                             // Enter tells the test that the server has got past
                                             // the first half; only then does the thread wait.
                                             half_.Enter();
                                             half_.WaitOpen();
                                         }
                                         const std::string chunk(StreamHalf, offset == 0 ? 'a' : 'b');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        routes.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posted_.push_back(req.body);
            res.set_content("ok", "text/plain");
        });
        // The routes are in place before the server starts, so no request can find them missing.
        server_.Start();
        factory_ = EngineWebRequestUtility::CreateHttpClientFactory(Logging::NullLoggerFactory::Instance());
        client_ = factory_->CreateClient("Bodies");
    }
    void TearDown() override {
        // Comes first: a test that stopped at a failed assertion may have left a server thread
        // waiting at the gate, and it has to be released before the server is stopped.
        half_.Open();
        client_->Dispose();
        factory_->Dispose();
        server_.Stop();
        std::error_code ignored;
        // The error code form does not throw, as most tests never create this folder.
        std::filesystem::remove_all(downloads_, ignored);
    }

    // Lists the download folder, not its subfolders. A folder that does not exist gives an empty
    // list, since the iterator then equals the end iterator.
    std::vector<std::filesystem::path> Downloads() const {
        std::vector<std::filesystem::path> files;
        std::error_code ignored;
        // Advances with an error code because files may come and go during a download; on an error
        // the iterator becomes the end and the loop stops.
        for (std::filesystem::directory_iterator it(downloads_, ignored), end; it != end; it.increment(ignored)) {
            files.push_back(it->path());
        }
        return files;
    }
    // Returns a copy made under the lock, so the caller can use it while the server goes on.
    std::string Offered() {
        std::lock_guard lock(mutex_);
        return offered_;
    }

    LoopbackServer server_;
    Gate half_;
    std::mutex mutex_;
    std::string offered_;
    std::vector<std::string> posted_;
    std::shared_ptr<HttpClientFactory> factory_;
    std::shared_ptr<HttpClient> client_;
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path downloads_ =
        std::filesystem::temp_directory_path() / ("tillora_bodies_" + std::to_string(::getpid()));
};

// ---- compressed answers ----

struct EncodingCase {
    const char* name;
    const char* acceptEncoding; // the caller's own header, or null
};

// Each row fetches a compressed body in three ways: as text, as a typed object and as a file.
// Decoding must not depend on which path reads the body.
TEST_F(HttpBodyTest, CompressedAnswersReachTheCallerDecoded_TextTypedAndDownloaded) {
    const EncodingCase cases[] = {{"TransportOffersGzip", nullptr}, {"CallerAsksForGzip", "gzip"}};
    for (const auto& c : cases) {
        // Builds a new request for each fetch and adds the header only when the row has one.
        auto get = [&](const std::string& path) {
            auto request = std::make_shared<HttpRequestMessageWithMetadata>("GET", server_.Url(path));
            if (c.acceptEncoding) {
                request->Headers().Add("Accept-Encoding", c.acceptEncoding);
            }
            return request;
        };
        auto response = GetResult(client_->SendAsync(get("/gzip/text"), {}));
        // In the first row the test set no such header, so this shows that the transport offers
        // gzip by itself.
        EXPECT_NE(Offered().find("gzip"), std::string::npos) << c.name;
        EXPECT_EQ(GetResult(response->Content()->ReadAsStringAsync()), "plain words, zipped") << c.name;
        // What the caller gets is no longer encoded, nor of the encoded length.
        EXPECT_FALSE(response->Content()->Headers().Contains("Content-Encoding")) << c.name;
        EXPECT_FALSE(response->Content()->Headers().ContentLength().has_value()) << c.name;

        const auto dto = GetResult(HttpClientExtensions::SendAsync<ScoreDto>(*client_, get("/gzip/json"), Json()));
        EXPECT_EQ(dto.name, "zipped") << c.name;
        EXPECT_EQ(dto.count, 7) << c.name;

        const auto file = GetResult(HttpClientExtensions::DownloadFileAsync(*client_, get("/gzip/file"), downloads_));
        EXPECT_EQ(ReadFile(file.EnsureFileAndSuccessStatusCode()), "plain words, zipped") << c.name;
    }
}

// The server was reached and did answer, so callers that treat connection errors differently must
// not take this for one.
TEST_F(HttpBodyTest, ABodyThatDoesNotDecodeIsARequestErrorNotALostConnection) {
    try {
        GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/badgzip")));
        FAIL();
    } catch (const HttpRequestException& e) {
        EXPECT_FALSE(HttpClientExtensions::IsConnectionError(e));
    }
}

// ---- bodies held in memory are limited; downloads are not ----

struct LimitCase {
    const char* path;
    // Selects GetAsync with a ScoreDto, or else GetStringAsync.
    bool typed;
    bool fits;
};

// The limit is inclusive: with 1000 set, a body of 1000 bytes passes and one of 1001 fails, on
// both the text and the typed path.
TEST_F(HttpBodyTest, TextAndTypedAnswersAreLimitedByTheClient) {
    client_->SetMaxResponseContentBufferSize(1000);
    const LimitCase cases[] = {
        {"/bytes/1000", false, true},
        {"/bytes/1001", false, false},
        {"/json/1000", true, true},
        {"/json/1001", true, false},
    };
    for (const auto& c : cases) {
        try {
            if (c.typed) {
                GetResult(HttpClientExtensions::GetAsync<ScoreDto>(*client_, server_.Url(c.path), Json(),
                                                                   HttpRequestPriority::Normal));
            } else {
                EXPECT_EQ(GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url(c.path))).size(), 1000u);
            }
            // Reached only without an exception, while the catch block expects the opposite. A row
            // therefore fails whichever way it departs from its fits value.
            EXPECT_TRUE(c.fits) << c.path;
        } catch (const HttpRequestException& e) {
            EXPECT_FALSE(c.fits) << c.path << ": " << e.Message();
            EXPECT_EQ(e.Message(), "Cannot write more bytes to the buffer than the configured maximum buffer size: "
                                   "1000.")
                << c.path;
        }
    }
    // Zero is an invalid limit, not a way of saying unlimited.
    EXPECT_THROW(client_->SetMaxResponseContentBufferSize(0), ArgumentOutOfRangeException);
}

TEST_F(HttpBodyTest, TheDefaultLimitRefusesAnAnswerJustBeyondIt) {
    const auto limit = HttpClient::DefaultMaxResponseContentBufferSize;
    EXPECT_NO_THROW(GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/bytes/1048576"))));
    // The size is derived from the constant, so this check follows the default limit if it
    // changes.
    EXPECT_THROW(
        GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/bytes/" + std::to_string(limit + 1)))),
        HttpRequestException);
}

// The limit of 1000 is far below the 131072 bytes of the body, so the download can only succeed if
// it bypasses the memory limit.
TEST_F(HttpBodyTest, ADownloadStreamsToItsFileAsItArrives_AndIsNotLimited) {
    client_->SetMaxResponseContentBufferSize(1000);
    auto task = HttpClientExtensions::GetFileAsync(*client_, Uri(server_.Url("/stream")), downloads_, std::nullopt);
    // From here on the server is held at the gate, with the first half handed over and the second
    // not yet made.
    ASSERT_TRUE(half_.WaitEntered());
    // The first half is on disk while the server still holds back the second.
    std::filesystem::path partial;
    // The disk is written by another thread at its own pace, so the test polls for up to five
    // seconds instead of looking once.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (partial.empty() && std::chrono::steady_clock::now() < end) {
        for (const auto& file : Downloads()) {
            std::error_code ignored;
            if (std::filesystem::file_size(file, ignored) >= StreamHalf / 2) {
                partial = file;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(partial.empty()) << "nothing of the body reached the disk before the answer ended";
    // The gate is still closed, so a completed task would mean that the download ended without its
    // second half.
    EXPECT_FALSE(task.IsCompleted());
    half_.Open();
    const auto result = GetResult(task);
    // The bytes were already arriving under the final path; the file is not renamed at the end.
    EXPECT_EQ(result.EnsureFileAndSuccessStatusCode(), partial);
    const auto body = ReadFile(partial);
    EXPECT_EQ(body, std::string(StreamHalf, 'a') + std::string(StreamHalf, 'b'));
    // Nothing but the finished file may be left in the folder.
    EXPECT_EQ(Downloads().size(), 1u);
}

// A regular file stands where a folder is needed, so the target folder below it cannot be created.
TEST_F(HttpBodyTest, ADownloadThatCannotBeWrittenIsACapturedFailureAndLeavesNothing) {
    std::filesystem::create_directories(downloads_);
    const auto blocker = downloads_ / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // download starts.
    std::ofstream(blocker) << "x";
    // GetResult does not throw here. The failure is kept in the result and only raised by
    // EnsureFileAndSuccessStatusCode, while the HTTP status still reads as a success.
    const auto result =
        GetResult(HttpClientExtensions::GetFileAsync(*client_, Uri(server_.Url("/bytes/10")), blocker / "d", {}));
    EXPECT_TRUE(result.IsSuccessStatusCode());
    EXPECT_FALSE(result.File());
    EXPECT_THROW(result.EnsureFileAndSuccessStatusCode(), IOException);
    EXPECT_EQ(Downloads(), std::vector<std::filesystem::path>{blocker});
}

// ---- request bodies ----

// A body read through a stream of the test's making.
class StreamedContent final : public HttpContent {
public:
    // The length is given apart from the bytes, and chunk caps what one read returns, so a test
    // can build a body that delivers less per read than it promises.
    StreamedContent(bool seekable, std::int64_t length, std::string bytes, std::size_t chunk)
        : seekable_(seekable), length_(length), bytes_(std::move(bytes)), chunk_(chunk) {}
    Task<std::shared_ptr<HttpContentStream>> ReadAsStreamAsync(CancellationToken) override {
        // Each call gives a new stream that starts at position 0. It refers to this content
        // without owning it, so the content must outlive it.
        return Task<std::shared_ptr<HttpContentStream>>::FromResult(std::make_shared<Stream>(*this));
    }
    // The length only counts when the result is true, as it is for a seekable body.
    bool TryComputeLength(std::int64_t& length) const override {
        length = length_;
        return seekable_;
    }

protected:
    // Empty on purpose: code that took the body from here instead of from the stream would find no
    // bytes.
    std::span<const char> Data() const override { return {}; }

private:
    class Stream final : public HttpContentStream {
    public:
        explicit Stream(const StreamedContent& content) : content_(content) {}
        bool CanSeek() const override { return content_.seekable_; }
        std::int64_t Length() const override { return content_.length_; }
        Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken) override {
            // The smallest of the buffer, the chunk and what is left. Ten bytes with a chunk of 4
            // and a large enough buffer come out as 4, 4, 2 and then 0, which marks the end.
            const auto count = std::min({buffer.size(), content_.chunk_, content_.bytes_.size() - position_});
            std::memcpy(buffer.data(), content_.bytes_.data() + position_, count);
            position_ += count;
            return Task<std::int32_t>::FromResult(static_cast<std::int32_t>(count));
        }

    private:
        const StreamedContent& content_;
        std::size_t position_ = 0;
    };

    bool seekable_;
    std::int64_t length_;
    std::string bytes_;
    std::size_t chunk_;
};

// The body promises 10 bytes but gives 4 in its first read. As a seekable body gets a single read,
// the rest is not fetched and the read fails. The second body returns all 10 at once and passes.
TEST_F(HttpBodyTest, ASeekableBodyIsReadInOneReadOfItsLength_AShortReadFails) {
    auto request = std::make_shared<HttpRequestMessage>("POST", server_.Url("/post"));
    request->SetContent(std::make_shared<StreamedContent>(true, 10, "0123456789", 4));
    try {
        GetResult(EngineWebRequestHttpMessageHandler::ReadRequestContentAsync(request, {}));
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "Failed to read the entire content (4 of 10 bytes read).");
    }

    auto whole = std::make_shared<HttpRequestMessage>("POST", server_.Url("/post"));
    whole->SetContent(std::make_shared<StreamedContent>(true, 10, "0123456789", 10));
    const auto data = GetResult(EngineWebRequestHttpMessageHandler::ReadRequestContentAsync(whole, {}));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->Bytes.data(), data->Bytes.size()), "0123456789");
}

TEST_F(HttpBodyTest, ABodyThatCannotSeekIsReadToItsEndAndSentWhole) {
    // The letters repeat every 26 bytes and 3000 is not a multiple of 26, so a chunk that is lost,
    // repeated or out of place changes the text.
    std::string bytes(8000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    auto request = std::make_shared<HttpRequestMessage>("POST", server_.Url("/post"));
    // The length of -1 stands for unknown. The body has to be collected over several reads of at
    // most 3000 bytes, until one returns 0.
    request->SetContent(std::make_shared<StreamedContent>(false, -1, bytes, 3000));
    EXPECT_EQ(GetResult(client_->SendAsync(request, {}))->StatusCode(), 200);
    // The server thread filled posted_, so it is read under the same lock.
    std::lock_guard lock(mutex_);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], bytes);
}

TEST_F(HttpBodyTest, AnAddressTheEngineRefusesIsNotSentAtAll) {
    // The transport is used directly, without a client or factory around it, so the exception is
    // seen as the handler raises it.
    auto transport = EngineWebRequestUtility::CreateHttpMessageHandler();
    // libcurl takes no address of more than 8000000 characters.
    auto request = std::make_shared<HttpRequestMessage>("GET", server_.Url("/bytes/1?") + std::string(8'000'001, 'q'));
    try {
        GetResult(transport->SendAsync(request, {}));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "SendWebRequest returned NULL.");
    }
}

} // namespace
} // namespace Corvella::Http
