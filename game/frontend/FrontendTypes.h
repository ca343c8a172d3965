#pragma once
// Field tables of the front-end components: splash, loading, main menu, coin display, rate-us.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers the front-end components; types already registered are left as they are.
void RegisterFrontendTypes(fr::TypeRegistry& reg);

}  // namespace game
