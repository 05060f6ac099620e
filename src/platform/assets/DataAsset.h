#pragma once

// A JSON data asset: a data file of the resource store or the addressable system, parsed.

#include "platform/assets/Asset.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace Corvella::Engine {

class DataAsset final : public Asset {
public:
    DataAsset(std::string name, nlohmann::json data) : Asset(std::move(name)), data_(std::move(data)) {}
    const nlohmann::json& Data() const noexcept { return data_; }

private:
    nlohmann::json data_;
};

} // namespace Corvella::Engine
