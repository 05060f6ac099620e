/*
 * Reads the shipped tips file byte for byte into a text asset named "loading_tips", or gives null
 * when the file cannot be opened.
 */
#include "app/root/AMLoadingTips.h"

#include "framework/common/StreamUtility.h"

#include <fstream>

namespace Corvella::App {

std::shared_ptr<const Engine::TextAsset> AMLoadingTips::Load(const std::filesystem::path& resources) {
    std::ifstream file(resources / "Configs" / FileName, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    return std::make_shared<Engine::TextAsset>("loading_tips", StreamUtility::ReadAllText(&file));
}

} // namespace Corvella::App
