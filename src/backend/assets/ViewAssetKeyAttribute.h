#pragma once

// How a view class names the asset key of its object template, and what the view loader knows of a view type:
//
//   class LobbyView : public Engine::Behaviour {
//   public:
//       static constexpr Assets::ViewAssetKeyAttribute ViewAssetKey{"Views/Lobby"};
//   };
//
// A type without `ViewAssetKey` can be asked for; the request then fails with "Unable to get view key for ...".

#include "framework/common/TypeNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Corvella::Assets {

struct ViewAssetKeyAttribute {
    std::string_view Key;
};

// A view type as the loader sees it.
struct ViewType {
    std::type_index Type;
    std::string Name;
    std::optional<std::string> AssetKey;
    // The view's component on an object, or null.
    Engine::Component* (*Find)(const Engine::GameObject& object);

    template <typename TView> static const ViewType& Of() {
        static const ViewType type{
            typeid(TView), TypeNames::ShortName(typeid(TView)), KeyOf<TView>(),
            [](const Engine::GameObject& object) -> Engine::Component* { return object.GetComponent<TView>(); }};
        return type;
    }

private:
    template <typename TView> static std::optional<std::string> KeyOf() {
        if constexpr (requires { TView::ViewAssetKey.Key; }) {
            return std::string(TView::ViewAssetKey.Key);
        } else {
            return std::nullopt;
        }
    }
};

} // namespace Corvella::Assets
