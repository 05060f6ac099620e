// The configuration archive (the built-in "Configuration.zip" or a downloaded one), read the way the game
// reads it: as a shipped file, opened as a ZIP archive behind the archive data provider with the JSON data
// deserializer, every data set read as bytes, as text and as a JSON value, and the game's remote settings "gc"
// applied to the game-client configuration layer. Then as a download: the server answers 200 with the entity
// tag of the cached archive in use and the input as the body, and the next start must still open an archive
// from the cache (the download only replaces the cached one when it opened).

#include "FuzzSupport.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/data/GameClientConfig.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/data/ShippedFileReader.h"
#include "backend/data/Utf8JsonDataDeserializer.h"
#include "backend/data/ZipArchiveDataProvider.h"
#include "backend/files/ZipArchiveReader.h"
#include "backend/files/ZipArchiveWriter.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpContent.h"
#include "backend/http/HttpMessageHandler.h"
#include "backend/http/HttpResponseMessage.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/JsonText.h"
#include "framework/logging/NullLogger.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Data;

namespace {

constexpr std::int64_t MaxArchiveBytes = 16 * 1024 * 1024;

template <typename T> std::shared_ptr<T> Read(ZipArchiveDataProvider& provider, const std::string& tag) {
    try {
        return GetResult(provider.GetDataAsync<T>(tag), std::chrono::seconds{30});
    } catch (const TimeoutException&) {
        Fuzz::Fail("a read of the configuration archive did not end");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return nullptr; // a missing or damaged entry, refused with a clear error
    }
}

// Answers every request with 200, the entity tag "A" and the current body.
class ArchiveServer final : public Http::HttpMessageHandler {
public:
    std::string body;

    Task<Http::HttpResponsePtr> SendAsync(Http::HttpRequestPtr request, CancellationToken) override {
        auto response = std::make_shared<Http::HttpResponseMessage>(Http::HttpStatusCodes::OK);
        response->SetContent(std::make_shared<Http::ByteArrayContent>(body));
        response->Headers().Add("ETag", "\"A\"");
        response->SetRequestMessage(std::move(request));
        return Task<Http::HttpResponsePtr>::FromResult(response);
    }
};

struct Download {
    Download() {
        server = std::make_shared<ArchiveServer>();
        clients = std::make_shared<Http::HttpClientFactory>(std::make_shared<Logging::NullLoggerFactory>(), server);
        const auto bytes = ZipArchiveWriter::Build({{"gc.json", R"({"values":["source","cached"]})"}});
        cached.assign(bytes.begin(), bytes.end());
    }

    std::shared_ptr<RemoteZipArchiveDataProvider> Start() {
        RemoteZipArchiveDataProviderBuilder builder(Logging::NullLogger::Instance(), clients, "Configuration");
        builder.WithDataUri("https://content.example.test/content.zip")
            .WithFileCache(folder / "cache")
            .WithTempDirectory(folder / "downloads")
            .WithAutoSync();
        RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        auto provider = builder.Build();
        GetResult(provider->InitializeAsync({}), std::chrono::seconds{30});
        return provider;
    }
    void Fetch(const std::shared_ptr<RemoteZipArchiveDataProvider>& provider) {
        try {
            GetResult(provider->FetchAsync({}), std::chrono::seconds{30});
        } catch (const TimeoutException&) {
            Fuzz::Fail("fetching the configuration archive did not end");
        } catch (const Exception& error) {
            Fuzz::Refused(error);
        }
        provider->Dispose();
    }

    std::filesystem::path folder = std::filesystem::path(Fuzz::ScratchFolder()) / "remote";
    std::shared_ptr<ArchiveServer> server;
    std::shared_ptr<Http::HttpClientFactory> clients;
    std::string cached;
};

void CheckDownload(std::string_view input) {
    static Download download;
    std::filesystem::remove_all(download.folder);
    // A first start caches and indexes the archive of tag "A".
    download.server->body = download.cached;
    download.Fetch(download.Start());
    // The next start uses it; its fetch is answered with the same tag and the input.
    download.server->body.assign(input);
    auto second = download.Start();
    Fuzz::Check(second->DataInfo() && second->DataInfo()->DataSource == DataSourceTypes::Cache,
                "the cached archive did not open");
    download.Fetch(second);
    auto third = download.Start();
    Fuzz::Check(third->DataInfo() && third->DataInfo()->DataSource == DataSourceTypes::Cache,
                "a download replaced the cached archive in use with one that does not open");
    third->Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDownload(Fuzz::AsText(data, size));
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / "Configuration.zip";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<ZipArchiveReader> archive;
    std::vector<std::string> names;
    try {
        const std::string bytes =
            GetResult(ShippedFileReader::ReadAsync("file://" + file.string(), MaxArchiveBytes, {}));
        Fuzz::Check(bytes == Fuzz::AsText(data, size), "a shipped file read as other bytes");
        archive = ZipArchiveReader::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        names = archive->EntryNames();
    } catch (const TimeoutException&) {
        Fuzz::Fail("reading the shipped file did not end");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0; // not an archive
    }

    auto provider = std::make_shared<ZipArchiveDataProvider>(
        std::move(archive), Logging::NullLogger::Instance(),
        [](std::istream& stream, const DataType& type) { return Utf8JsonDataDeserializer::Deserialize(stream, type); },
        // The game's router: the data set of a tag is the entry "<tag>.json".
        [](const std::string& tag) -> std::optional<std::string> { return tag + ".json"; }, true, true);
    for (const auto& name : names) {
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) {
            continue;
        }
        const std::string tag = name.substr(0, name.size() - 5);
        const auto bytes = Read<DataBytes>(*provider, tag);
        const auto text = Read<std::string>(*provider, tag);
        if (bytes && text) {
            Fuzz::Check(std::string(bytes->begin(), bytes->end()) == *text, "an entry's text is not its bytes");
        }
        static_cast<void>(Read<Json::JsonValue>(*provider, tag));
    }

    const auto app = std::make_shared<FixedAppConfig>();
    app->Values.AssetsUrl = "https://content.example.test/";
    app->Values.PlatformTag = "android";
    app->Values.VersionTag = "1.40";
    auto gameConfig = std::make_shared<GameClientConfigProvider>([] { return std::string("en"); }, app, provider);
    try {
        GetResult(gameConfig->ConfigureAsync(), std::chrono::seconds{30});
    } catch (const TimeoutException&) {
        Fuzz::Fail("configuring the game settings did not end");
    } catch (const Exception&) {
        Fuzz::Check(gameConfig->Count() == 0, "a failed configuration left values behind");
    }
    std::string ignored;
    static_cast<void>(gameConfig->TryGetValue("teams_unlock_after_level", ignored));
    provider->Dispose();
    return 0;
}
