// The configuration archive (the built-in "Configuration.zip" or a downloaded one), read the way the game
// reads it: as a shipped file, opened as a ZIP archive behind the archive data provider with the JSON data
// deserializer, every data set read as bytes, as text and as a JSON value, and the game's remote settings "gc"
// applied to the game-client configuration layer.

#include "FuzzSupport.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/data/GameClientConfig.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/ShippedFileReader.h"
#include "backend/data/Utf8JsonDataDeserializer.h"
#include "backend/data/ZipArchiveDataProvider.h"
#include "backend/files/ZipArchiveReader.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / "Configuration.zip";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<ZipArchiveReader> archive;
    std::vector<std::string> names;
    try {
        const std::string bytes = GetResult(ShippedFileReader::ReadAsync("file://" + file.string(), MaxArchiveBytes, {}));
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
