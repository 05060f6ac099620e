// The local save: the input is what "save.json" holds at start-up (gzip, Base64 of gzip or of JSON, plain
// JSON, the legacy "data" wrappers, or anything damaged), and also a save blob offered for adoption (a cloud
// record's data, the backup preference). Whatever loads must save and load again; a save whose "player"
// member the profile's reader refuses is kept whole as "save.json.corrupt" by the next write; a blob the
// manager adopts must load at the next start; a blob it refuses leaves the local save as it was.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "save/SaveTestSupport.h"

#include "player/profile/PlayerInfo.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace Corvella;
using namespace Corvella::Tillora::Save;
using namespace Corvella::Tillora::Save::Testing;

namespace {

struct World {
    World() {
        const std::filesystem::path folder = Fuzz::ScratchFolder();
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder / "save-data";
        options.temporaryCachePath = folder / "save-cache";
        options.streamingAssetsPath = folder / "save-shipped";
        std::filesystem::create_directories(options.persistentDataPath);
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        shell->privateDataPath = folder / "save-private";
        std::filesystem::create_directories(shell->privateDataPath);
    }

    std::shared_ptr<SaveManager> Open() {
        auto manager = std::make_shared<SaveManager>(shell, player, cloud,
                                                     std::make_shared<Tillora::Testing::FakeAppInfo>(), clock);
        manager->Init();
        manager->Register(saveable);
        return manager;
    }

    std::string ReadCorrupt() const {
        std::ifstream stream(shell->privateDataPath / "save.json.corrupt", std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    void Reset(std::string_view file) {
        for (const char* name : {"save.json", "save.json.bak", "save.json.tmp", "save.json.corrupt"}) {
            std::filesystem::remove(shell->privateDataPath / name);
        }
        std::ofstream(shell->privateDataPath / "save.json", std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<FakeSaveable> saveable = std::make_shared<FakeSaveable>("player", 7);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static World world;
    SaveManager::INITIALIZING = false;
    SaveManager::DIRTY = false;
    world.cloud->signedIn = false;
    const std::string_view input = Fuzz::AsText(data, size);
    try {
        // The input as the file found at start-up.
        world.Reset(input);
        auto manager = world.Open();
        if (manager->LoadSave()) {
            // The profile reads its member as the game does, and refuses a member it cannot read.
            bool refused = false;
            if (const auto member = manager->LoadSave("player")) {
                try {
                    Tillora::PlayerInfo info;
                    static_cast<void>(info.LoadSave(*member, Tillora::PlayerInfo::LoadContext{}));
                } catch (const Exception& error) {
                    Fuzz::Refused(error);
                    refused = true;
                    Fuzz::Check(!manager->RefuseLoadedSave(error.what()).has_value(),
                                "a refused save was followed by a backup that does not exist");
                }
            }
            manager->SaveLocal();
            if (refused) {
                Fuzz::Check(world.ReadCorrupt() == input, "a save whose player member does not read was not kept");
            }
            Fuzz::Check(world.Open()->LoadSave().has_value(), "a save that loaded does not load after saving it");
        }

        // The input as a blob offered for adoption, over a good local save.
        manager = world.Open();
        manager->SaveLocal();
        const bool adopted = manager->SaveDataBlob(input);
        const auto reopened = world.Open()->LoadSave();
        Fuzz::Check(reopened.has_value(), adopted ? "an adopted save blob does not load at the next start"
                                                  : "a refused save blob damaged the local save");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    return 0;
}
