#pragma once
// Field tables of the ads, rewards and analytics set-up components.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers the ads components (designer fields and bindable operations) and the RewardType
// names; types already registered are left as they are, so a second call changes nothing.
void RegisterAdsTypes(fr::TypeRegistry& reg);

}  // namespace game
