#include "framework/common/Funnel.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"

#include <array>

namespace Corvella {

Funnel::Funnel(Text id, Text source, Text trigger, Text feature)
    : funnelId_(std::move(id)), source_(std::move(source)), trigger_(std::move(trigger)), feature_(std::move(feature)) {
}

std::string Funnel::GenerateHash32() {
    std::array<std::uint8_t, 16> bytes{};
    if (!HashUtility::TryNewGuidBytes(bytes)) {
        throw InvalidOperationException("The system's secure random source could not produce a GUID.");
    }
    return HashUtility::ToHex(bytes.data(), bytes.size());
}

std::shared_ptr<const Funnel> Funnel::CreateDefault() {
    return Create(std::nullopt, std::nullopt, std::nullopt);
}

std::shared_ptr<const Funnel> Funnel::Create(Text source, Text trigger, Text type) {
    return std::shared_ptr<const Funnel>(
        new Funnel(GenerateHash32(), std::move(source), std::move(trigger), std::move(type)));
}

std::shared_ptr<const Funnel> Funnel::CreateExplicit(Text id, Text source, Text trigger, Text type) {
    return std::shared_ptr<const Funnel>(
        new Funnel(std::move(id), std::move(source), std::move(trigger), std::move(type)));
}

std::shared_ptr<const Funnel> Funnel::FromDto(const FunnelDto& dto) {
    return CreateExplicit(dto.id, dto.s, dto.t, dto.f);
}

FunnelDto Funnel::ToDto() const {
    return FunnelDto{funnelId_, source_, trigger_, feature_};
}

} // namespace Corvella
