#include "engine/minimap/MapItem.h"

#include <algorithm>

namespace fr {
namespace {
// Enabled items of every world, in enabling order; an item leaves when disabled or deleted.
std::vector<MapItem*>& Enabled() {
  static std::vector<MapItem*> items;
  return items;
}
}  // namespace

MapItem::~MapItem() { std::erase(Enabled(), this); }

void MapItem::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void MapItem::OnDisable() { std::erase(Enabled(), this); }

std::vector<MapItem*> MapItem::ShownItems(const World& world) {
  std::vector<MapItem*> out;
  for (MapItem* item : Enabled())
    if (&item->world() == &world && item->shown()) out.push_back(item);
  return out;
}

}  // namespace fr
