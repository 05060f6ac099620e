// Addressable catalogues as the asset system reads them, and every key and label they name loaded through
// the game's asset provider (object templates, texts, JSON data, pictures and bytes, built in or from a
// downloadable bundle, over files that exist or not). A refused catalogue adds nothing; a load ends with an
// asset or an error of the framework's hierarchy, never with another failure or not at all; once every asset
// is given back, nothing stays loaded.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "backend/assets/AddressableAssetProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/assets/engine/PrefabAsset.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

using namespace Corvella;

namespace {

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 1x1 PNG.
constexpr std::string_view Pixel{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89"
                                 "\0\0\0\rIDATx\x9c"
                                 "c\xf8\xff\xff?\0\x05\xfe\x02\xfe\xa7\x35\x81\x84\0\0\0\0IEND\xae"
                                 "B`\x82",
                                 70};

struct Shelf {
    Shelf() {
        folder = Fuzz::ScratchFolder();
        const Engine::EngineRuntimeOptions options = Fuzz::ScratchEngineOptions();
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        SyncContextUtility::Initialize();
        const auto shipped = options.streamingAssetsPath;
        Write(shipped / "hello.txt", "hello");
        Write(shipped / "data.json", R"({"coins": 5, "names": ["a", "b"]})");
        Write(shipped / "broken.json", R"({"coins": )");
        Write(shipped / "pixel.png", Pixel);
        Write(shipped / "bytes.bin", std::string_view("\0\x01\x02", 3));
        Write(folder / "remote" / "farm" / "barn.txt", "barn");
        Write(folder / "remote" / "farm" / "card", "");
        std::filesystem::create_directories(folder / "remote" / "empty");
    }

    // Frames until the task ends; its outcome must come within the frames a bundle's copy takes.
    template <typename T> void Finish(const Task<T>& task) {
        for (int i = 0; i < 64 && !task.IsCompleted(); ++i) {
            runtime->RunFrame(0.1f);
        }
        Fuzz::Check(task.IsCompleted(), "an asset request never ended");
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::EngineRuntime> runtime;
};

// The keys and labels a catalogue that was taken names.
std::set<std::string> Names(std::string_view text) {
    std::set<std::string> names;
    const auto root = nlohmann::json::parse(text, nullptr, false);
    const auto entries = root.find("entries");
    for (const auto& entry : *entries) {
        names.insert(entry.at("key").get<std::string>());
        if (const auto labels = entry.find("labels"); labels != entry.end()) {
            for (const auto& label : *labels) {
                if (label.is_string()) {
                    names.insert(label.get<std::string>());
                }
            }
        }
    }
    return names;
}

void Load(Shelf& shelf, Assets::AddressableAssetProvider& provider, const std::string& name) {
    Task<std::shared_ptr<const Engine::Asset>> get = provider.GetAssetAsync(name, nullptr, {});
    shelf.Finish(get);
    try {
        const std::shared_ptr<const Engine::Asset> asset = get.Result();
        provider.Release(asset);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    Task<> download = provider.DownloadAsync(name, {});
    shelf.Finish(download);
    try {
        download.Result();
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static Shelf shelf;
    const std::string text(Fuzz::AsText(data, size));
    std::error_code ignored;
    std::filesystem::remove_all(shelf.folder / "cache" / "Addressables", ignored);
    Engine::AddressableAssets& assets = Engine::EngineAssets::Install(*shelf.runtime, shelf.folder / "remote", 64);
    Engine::PrefabAsset::RegisterLoader(assets, [](const std::filesystem::path&, const std::string& key) {
        return Engine::GameObject::CreateTemplate(key);
    });
    try {
        assets.AddCatalog(text);
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
        Engine::EngineAssets::Uninstall();
        return 0;
    }
    Assets::AddressableAssetProvider provider(nullptr, nullptr);
    for (const std::string& name : Names(text)) {
        Load(shelf, provider, name);
    }
    shelf.runtime->RunFrame(0.1f);
    Fuzz::Check(assets.LoadedAssetCount() == 0, "an asset given back stayed loaded");
    Engine::EngineAssets::Uninstall();
    shelf.runtime->RunFrame(0.1f);
    return 0;
}
