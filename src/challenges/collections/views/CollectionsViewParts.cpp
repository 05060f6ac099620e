#include "challenges/collections/views/CollectionsViewParts.h"

#include "challenges/collections/views/CollectionsAlbumLayout.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace Corvella::Tillora {

Engine::GameObject* CollectionsViewParts::Find(Engine::GameObject* root, const std::string& path) {
    if (root == nullptr) {
        return nullptr;
    }
    return path.empty() ? root : root->FindChild(path);
}

std::string CollectionsViewParts::Text(Engine::GameObject* root, const std::string& path) {
    auto* label = Get<Engine::UI::TextLabel>(root, path);
    return label != nullptr ? label->Text() : "<none>";
}

void CollectionsViewParts::SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = Get<Engine::UI::TextLabel>(root, path)) {
        label->SetText(text);
    }
}

void CollectionsViewParts::SetSlider(Engine::GameObject* root, const std::string& path, float normalized) {
    if (auto* slider = Get<Engine::UI::Slider>(root, path)) {
        const float clamped = std::clamp(normalized, 0.0f, 1.0f);
        slider->SetValueWithoutNotify(slider->MinValue() + clamped * (slider->MaxValue() - slider->MinValue()));
    }
}

void CollectionsViewParts::SetShown(Engine::GameObject* root, const std::string& path, bool shown) {
    if (Engine::GameObject* part = Find(root, path); part != nullptr && part->ActiveSelf() != shown) {
        part->SetActive(shown);
    }
}

bool CollectionsViewParts::IsShown(Engine::GameObject* root, const std::string& path) {
    Engine::GameObject* part = Find(root, path);
    return part != nullptr && part->ActiveInHierarchy();
}

void CollectionsViewParts::SetScale(Engine::GameObject* part, float scale) {
    if (part != nullptr) {
        part->GetTransform()->SetLocalScale({scale, scale, scale});
    }
}

EventSubscription CollectionsViewParts::OnClick(Engine::GameObject* root, const std::string& path,
                                                std::function<void()> handler) {
    auto* button = Get<Engine::UI::Button>(root, path);
    return button != nullptr ? button->OnClick().Subscribe(std::move(handler)) : EventSubscription();
}

void CollectionsViewParts::LoadPicture(Engine::UI::Image* image, const std::string& url,
                                       const std::shared_ptr<Assets::IImageLoader>& images) {
    if (image == nullptr || url.empty() || !images) {
        return;
    }
    auto& loader = Presentation::ImageLoader::AttachTo(*image);
    loader.SetImageLoader(images);
    loader.SetImageUrl(url);
}

void CollectionsViewParts::LoadPicture(Engine::GameObject* root, const std::string& path, const std::string& url,
                                       const std::shared_ptr<Assets::IImageLoader>& images) {
    LoadPicture(Get<Engine::UI::Image>(root, path), url, images);
}

void CollectionsAlbumTile::Bind(Engine::GameObject& tile, const CollectionsCampaign& collection,
                                const std::shared_ptr<Assets::IImageLoader>& images) {
    CollectionsViewParts::SetText(&tile, "Unlocked/Name", collection.LocalizedName());
    CollectionsViewParts::SetText(&tile, "Locked/LockedName", collection.LocalizedName());
    CollectionsViewParts::LoadPicture(&tile, "Picture", collection.IconUrl(), images);
    CollectionsViewParts::SetShown(&tile, "Unlocked", !collection.IsLocked());
    CollectionsViewParts::SetShown(&tile, "Locked", collection.IsLocked());
    SetStateView(tile, collection.IsCompleted());
    UpdateProgressInstantly(tile, collection.Progress().Normalized());
}

void CollectionsAlbumTile::SetStateView(Engine::GameObject& tile, bool completed) {
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Check"), completed ? 1.0f : 0.0f);
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Completed"), completed ? 1.0f : 0.0f);
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Fill"), completed ? 0.0f : 1.0f);
}

void CollectionsAlbumTile::UpdateProgressInstantly(Engine::GameObject& tile, float fraction) {
    CollectionsViewParts::SetSlider(&tile, "Unlocked/Fill", fraction);
    CollectionsViewParts::SetText(&tile, "Unlocked/Percent", CollectionsAlbumLayout::PercentText(fraction));
}

} // namespace Corvella::Tillora
