#pragma once

// The sorting data of farm locations as their content carries it: which sorting layer and order a location's
// renderers take, prepared when the content is made. Nothing reorders at run time; the records only have to
// be there (and copied with their objects) for the content that names them.

#include "farm/data/FarmData_SO.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "ui/popups/framework/GenericOrderManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class OrderLayerComponent : public Engine::Behaviour {
public:
    OrderLayerComponent() = default;
    OrderLayerComponent(const OrderLayerComponent&) = default;

    std::string sortingLayerName;
    std::shared_ptr<const FarmLayersData_SO> farmLayersData;
    std::int32_t orderInLayer = 0;
};

// The same record on a location's fake.
class OrderLayerFakesComponent : public OrderLayerComponent {
public:
    OrderLayerFakesComponent() = default;
    OrderLayerFakesComponent(const OrderLayerFakesComponent&) = default;
};

class OrderLayerFakesManager : public Engine::Behaviour {
public:
    OrderLayerFakesManager() = default;
    OrderLayerFakesManager(const OrderLayerFakesManager&) = default;
};

// Whether a renderer takes part when its location is reordered.
class Reorderable : public Engine::Behaviour {
public:
    Reorderable() = default;
    Reorderable(const Reorderable&) = default;

    bool reorderabled = true;
};

class LocationRenderersOrderManager : public Larkspire::GenericOrderManager<Engine::Renderer> {
public:
    LocationRenderersOrderManager() = default;
    LocationRenderersOrderManager(const LocationRenderersOrderManager&) = default;

    bool WorkWithOrderComponent() const noexcept { return _workWithOrderComponent; }
    void SetWorkWithOrderComponent(bool value) noexcept { _workWithOrderComponent = value; }

private:
    bool _workWithOrderComponent = true;
};

class SkeletonsOrderManager : public Larkspire::GenericOrderManager<Engine::SkeletonAnimationComponent> {
public:
    SkeletonsOrderManager() = default;
    SkeletonsOrderManager(const SkeletonsOrderManager&) = default;
};

class SpriteRendererOrderManager : public Larkspire::GenericOrderManager<Engine::SpriteRenderer> {
public:
    SpriteRendererOrderManager() = default;
    SpriteRendererOrderManager(const SpriteRendererOrderManager&) = default;
};

} // namespace Corvella::Tillora
