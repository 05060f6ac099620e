#pragma once

// The data asset of a found story item (the achievement popup): what the popup shows and the reward it pays.
// One JSON text per item, "RewardPopupSettings/<id>" of the resources (resources/RewardPopupSettings/<id>.json):
//
//   {"id": "old_lantern", "headerText": "You found an item!", "contentSprite": "items/old_lantern",
//    "contentText": "...", "reward": "Coins", "rewardAmount": 50}
//
// `reward` is a SKU's name; `rewardAmount` a whole number from 0. The texts are optional (empty). A text that
// is not that form is refused with an InvalidDataException naming the problem; Write gives the text Read
// reads back.

#include "player/skus/SkuId.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct AchivementPopupReward_SO {
    static constexpr const char* SETTINGS_PATH = "RewardPopupSettings/";

    std::string id;
    std::string headerText;
    std::string contentSprite;
    std::string contentText;
    SkuId reward = SkuId::None;
    std::int32_t rewardAmount = 0;

    friend bool operator==(const AchivementPopupReward_SO&, const AchivementPopupReward_SO&) = default;

    static AchivementPopupReward_SO Read(std::string_view json);
    static std::string Write(const AchivementPopupReward_SO& setting);
};

// Loads the reward assets by name.
class IRewardPopupSettings {
public:
    virtual ~IRewardPopupSettings() = default;
    // The asset "RewardPopupSettings/" + name, or none when it is missing or damaged.
    virtual std::optional<AchivementPopupReward_SO> Load(const std::string& name) = 0;
    // The asset is no longer needed.
    virtual void Release(const std::string& name) { (void)name; }
};

// The assets as files of a resources folder: <root>/RewardPopupSettings/<name>.json. A name that is empty or
// would leave that folder (a path separator, "..") is missing; a damaged file is logged as a warning and missing.
class FolderRewardPopupSettings final : public IRewardPopupSettings {
public:
    explicit FolderRewardPopupSettings(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<AchivementPopupReward_SO> Load(const std::string& name) override;

    static bool IsSafeName(std::string_view name);

private:
    std::filesystem::path root_;
};

} // namespace Corvella::Tillora
