#pragma once
// Field tables of the minimap and the off-screen indicator overlay, so that scene files can place
// the map, its items and markers, the overlay and its targets.
namespace fr {

class TypeRegistry;

// Registers Minimap, MapItem, MapMarker, OffscreenIndicator and IndicatorTarget under their class
// names with their designer fields (not the code-only camera resolver) and bindable operations.
// Calling it again registers the same tables afresh.
void RegisterMinimapTypes(TypeRegistry& registry);

}  // namespace fr
