// Remote pictures as the image loader fetches them: the input is the body of a successful download, which
// lands in the file cache and is decoded on the main thread; a second request decodes the cached file. A
// picture that decodes has a size within the engine's bound and stays cached (the second decoding gives the
// same size); one that does not fails as a content error and leaves no file behind, nor does any KTX2 picture
// (this build has no KTX2 decoder). The stream reader reads exactly the bytes it was asked for.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "backend/data/FileCache.h"
#include "backend/files/DownloadFileException.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpContent.h"
#include "backend/http/HttpMessageHandler.h"
#include "backend/http/HttpResponseMessage.h"
#include "backend/images/ImageLoaderCacheExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/EngineRuntime.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

using namespace Corvella;
using Cache = Corvella::Assets::ImageLoaderCacheExtensions;

namespace {

// Answers every request with the body of the current input (keeping nothing of the requests, so that a run
// frees what it allocated).
class BodyHandler final : public Http::HttpMessageHandler {
public:
    std::string body;

    Task<Http::HttpResponsePtr> SendAsync(Http::HttpRequestPtr request, CancellationToken) override {
        auto response = std::make_shared<Http::HttpResponseMessage>(Http::HttpStatusCodes::OK);
        response->SetContent(std::make_shared<Http::ByteArrayContent>(body));
        response->SetRequestMessage(std::move(request));
        return Task<Http::HttpResponsePtr>::FromResult(response);
    }
};

struct Loader {
    Loader() {
        const std::filesystem::path folder = Fuzz::ScratchFolder();
        runtime = std::make_unique<Engine::EngineRuntime>(Fuzz::ScratchEngineOptions());
        SyncContextUtility::Initialize();
        cache = std::make_shared<Data::FileCache>(Logging::NullLogger::Instance(), folder / "cache" / "Downloads");
        handler = std::make_shared<BodyHandler>();
        factory = std::make_shared<Http::HttpClientFactory>(std::make_shared<Logging::NullLoggerFactory>(), handler);
        client = factory->CreateClient("ImageLoader");
    }

    // The picture's texture, or null when the request failed (as a content error: the body was delivered).
    std::shared_ptr<Engine::Texture2D> Get(const Assets::ImageId& picture) {
        Task<std::shared_ptr<Engine::Texture2D>> get = Cache::GetOrDownloadAsync(
            cache, client, picture, AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), {});
        try {
            return RunUntilComplete(get, runtime->MainThreadContext());
        } catch (const Assets::DownloadFileException& error) {
            Fuzz::Refused(error);
        } catch (const InvalidOperationException& error) {
            Fuzz::Refused(error);
        }
        return nullptr;
    }

    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<Data::FileCache> cache;
    std::shared_ptr<BodyHandler> handler;
    std::shared_ptr<Http::HttpClientFactory> factory;
    std::shared_ptr<Http::HttpClient> client;
};

void CheckTexture(const std::shared_ptr<Engine::Texture2D>& texture) {
    Fuzz::Check(texture->Width() > 0 && texture->Height() > 0 && texture->Width() <= Engine::Texture2D::MaxSide &&
                    texture->Height() <= Engine::Texture2D::MaxSide,
                "a picture beyond the size bound was decoded");
}

void CheckStreamReader(const std::string& bytes) {
    std::istringstream exact(bytes);
    auto array = Cache::ReadStreamIntoNativeArray(exact, static_cast<std::int64_t>(bytes.size()), Allocator::Temp);
    const auto read = array.AsSpan();
    Fuzz::Check(read.size() == bytes.size() &&
                    std::equal(read.begin(), read.end(), bytes.begin(),
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }),
                "the stream reader did not read the stream's bytes");
    std::istringstream shorter(bytes);
    try {
        static_cast<void>(
            Cache::ReadStreamIntoNativeArray(shorter, static_cast<std::int64_t>(bytes.size()) + 1, Allocator::Temp));
        Fuzz::Fail("a stream shorter than asked for was read");
    } catch (const IOException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static Loader loader;
    loader.handler->body.assign(Fuzz::AsText(data, size));
    const std::string& body = loader.handler->body;

    const Assets::ImageId picture("il_fuzz.png", "https://pictures.example/offers/fuzz.png");
    const auto downloaded = loader.Get(picture);
    if (downloaded) {
        CheckTexture(downloaded);
        Fuzz::Check(Cache::Contains(*loader.cache, picture), "a decoded picture was not kept in the cache");
        const auto cached = loader.Get(picture);
        Fuzz::Check(cached != nullptr, "a cached picture that decoded once did not decode again");
        Fuzz::Check(cached->Width() == downloaded->Width() && cached->Height() == downloaded->Height(),
                    "the cached picture decoded to another size");
        Engine::Object::Destroy(cached.get());
        Engine::Object::Destroy(downloaded.get());
    } else {
        Fuzz::Check(!Cache::Contains(*loader.cache, picture), "a picture that did not decode stayed in the cache");
    }
    Cache::Remove(*loader.cache, picture);

    const Assets::ImageId ktx("il_fuzz.ktx2", "https://pictures.example/offers/fuzz.ktx2");
    Fuzz::Check(loader.Get(ktx) == nullptr, "a KTX2 picture decoded without a decoder");
    Fuzz::Check(!Cache::Contains(*loader.cache, ktx), "an undecodable KTX2 picture stayed in the cache");

    CheckStreamReader(body);
    loader.runtime->RunFrame(0.1f);
    return 0;
}
