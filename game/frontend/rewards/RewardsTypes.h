#pragma once
// Field tables of the reward panels: timed rewards and the daily-rewards calendar.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers the reward components; types already registered are left as they are.
void RegisterRewardsTypes(fr::TypeRegistry& reg);

}  // namespace game
