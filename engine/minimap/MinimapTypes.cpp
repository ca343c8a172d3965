/*
 * Ties string names to member pointers and operations of the minimap and indicator components. The
 * strings are what data refers to, so renaming one breaks the files that use it, while a renamed
 * C++ member needs only its pointer changed here. MapItem and MapMarker share one helper for their
 * common fields.
 */
#include "engine/minimap/MinimapTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/minimap/IndicatorTarget.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "engine/minimap/Minimap.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"

namespace fr {
namespace {

// The fields every map item has.
template <class T>
ComponentTypeBuilder<T>& ItemFields(ComponentTypeBuilder<T>& b) {
  // The pointers belong to MapItem, so T must be MapItem or derive from it. Returning the builder
  // lets the caller chain further fields.
  return b.Field("icon", &MapItem::icon)
      .Field("color", &MapItem::color)
      .Field("size", &MapItem::size)
      .Field("rotateWithObject", &MapItem::rotateWithObject)
      .Field("clampToBorder", &MapItem::clampToBorder)
      .Op("Remove", &MapItem::Remove)
      .Op("Restore", &MapItem::Restore);
}

}  // namespace

// Operations that take an object go through lambdas, which receive a Ref and pass on the raw
// pointer from Get(); an empty Ref arrives as nullptr.
void RegisterMinimapTypes(TypeRegistry& r) {
  r.Register<Minimap>("Minimap")
      .Field("target", &Minimap::target)
      .Field("uiRoot", &Minimap::uiRoot)
      .Field("range", &Minimap::range)
      .Field("rotateWithTarget", &Minimap::rotateWithTarget)
      .Field("circular", &Minimap::circular)
      .Field("fullScreenMap", &Minimap::fullScreenMap)
      .Field("fullScreenLine", &Minimap::fullScreenLine)
      .Field("fullScreenRange", &Minimap::fullScreenRange)
      .Field("mapGeometry", &Minimap::mapGeometry)
      .Field("routeLines", &Minimap::routeLines)
      .Field("onFullScreenChanged", &Minimap::onFullScreenChanged)
      .Op("SetTarget", [](Minimap& m, Ref<GameObject> target) { m.SetTarget(target.Get()); })
      .Op("ShowFullScreen", &Minimap::ShowFullScreen)
      .Op("AddItem", [](Minimap& m, Ref<MapItem> item) { m.AddItem(item.Get()); })
      .Op("RemoveItem", [](Minimap& m, Ref<MapItem> item) { m.RemoveItem(item.Get()); });

  // ItemFields takes a non-const reference, which a named builder can bind to.
  auto item = r.Register<MapItem>("MapItem");
  ItemFields(item);
  auto marker = r.Register<MapMarker>("MapMarker");
  ItemFields(marker).Field("label", &MapMarker::label);

  // With the resolver left to code, an overlay set up from these fields alone uses its camera
  // field, else the main camera.
  r.Register<OffscreenIndicator>("OffscreenIndicator")
      .Field("camera", &OffscreenIndicator::camera)
      .Field("screenSize", &OffscreenIndicator::screenSize)
      .Field("edgeMargin", &OffscreenIndicator::edgeMargin)
      .Field("removeCameraDistanceFromPlayer", &OffscreenIndicator::removeCameraDistanceFromPlayer);

  // The `indicator` marker is left out because it is output that the overlay rewrites on each
  // refresh.
  r.Register<IndicatorTarget>("IndicatorTarget")
      .Field("needBoxIndicator", &IndicatorTarget::needBoxIndicator)
      .Field("needArrowIndicator", &IndicatorTarget::needArrowIndicator)
      .Field("needDistanceText", &IndicatorTarget::needDistanceText)
      .Field("arrowColor", &IndicatorTarget::arrowColor)
      .Field("boxColor", &IndicatorTarget::boxColor)
      .Field("cameraDistanceFromPlayer", &IndicatorTarget::cameraDistanceFromPlayer)
      .Field("registerWhenEnabled", &IndicatorTarget::registerWhenEnabled);
}

}  // namespace fr
