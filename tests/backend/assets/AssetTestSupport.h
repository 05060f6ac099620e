#pragma once

// An engine runtime with the addressable system installed, a catalogue built by the test (object templates of
// type "prefab" made in code, text assets, one downloadable bundle), and frames that advance the operations.

#include "framework/core/TaskUtilities.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/assets/engine/PrefabAsset.h"
#include "platform/engine/EngineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace Corvella::Testing {

class AssetTest : public Engine::Testing::EngineTest {
protected:
    AssetTest() {
        SyncContextUtility::Initialize();
        std::filesystem::create_directories(folder.Path() / "remote" / "farm");
        std::ofstream(folder.Path() / "remote" / "farm" / "barn.txt") << "barn";
        assets = &Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
        Engine::PrefabAsset::RegisterLoader(*assets, [this](const std::filesystem::path&, const std::string& key) {
            ++built[key];
            Engine::GameObject* made = Engine::GameObject::CreateTemplate(key);
            if (const auto it = decorate.find(key); it != decorate.end()) {
                it->second(*made);
            }
            return made;
        });
        assets->AddCatalog(R"({"bundles": {"farm": {"size": 10}},
            "entries": [{"key": "Views/Card", "path": "card", "type": "prefab"},
                        {"key": "Views/Plain", "path": "plain", "type": "prefab"},
                        {"key": "Texts/Hello", "path": "hello.txt", "type": "text"},
                        {"key": "Farm/Barn", "path": "barn.txt", "type": "text", "bundle": "farm"}]})");
        std::filesystem::create_directories(runtime->Options().streamingAssetsPath);
        std::ofstream(runtime->Options().streamingAssetsPath / "hello.txt") << "hello";
    }
    ~AssetTest() override { Engine::EngineAssets::Uninstall(); }

    // Frames until the task ends (at most 50).
    template <typename T> decltype(auto) RunFrames(const Task<T>& task) {
        for (int i = 0; i < 50 && !task.IsCompleted(); ++i) {
            Frame();
        }
        return task.Result();
    }

    Engine::AddressableAssets* assets = nullptr;
    // Templates made per key, and what the test adds to a key's template.
    std::map<std::string, int> built;
    std::map<std::string, std::function<void(Engine::GameObject&)>> decorate;
};

} // namespace Corvella::Testing
