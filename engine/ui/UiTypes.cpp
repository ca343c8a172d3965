/*
 * Describes the UI components and their enums to the type registry, so that they can be read,
 * written and operated by name. A Property goes through a getter and a setter, a Field binds a
 * data member directly, and an Op makes a method callable by name. Two templates add what all
 * graphics and all selectable controls share; each control then chains its own entries onto the
 * same builder. The strings are the names used in files, independent of the C++ identifiers, and
 * the order of entries matters where one value depends on another.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace fr {
namespace {

// The fields every Graphic has.
template <class T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& b) {
  // T has to derive from Graphic, since the accessors are those of the base class. Returning the
  // builder by reference lets the caller go on chaining entries for T itself.
  return b.Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

// The fields and operations every Selectable control has.
template <class T>
ComponentTypeBuilder<T>& SelectableFields(ComponentTypeBuilder<T>& b) {
  // targetImage is a plain field, so writing it runs no setter, unlike the other three.
  // SetInteractable is reachable both as the property's setter and as an operation. The shared
  // entries come before those of the control.
  return b.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("targetImage", &Selectable::targetImage)
      .Property("pressedSprite", &Selectable::pressedSprite, &Selectable::SetPressedSprite)
      .Property("disabledSprite", &Selectable::disabledSprite, &Selectable::SetDisabledSprite)
      .Op("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace

// The enums are registered ahead of the components whose properties use them, such as scaleMode
// and imageType.
void RegisterUiTypes(TypeRegistry& r) {
  // Each pair ties a text name to one value. A value added to the C++ enum has no name in the
  // registry until it is listed here as well.
  r.RegisterEnum<Canvas::ScaleMode>("Canvas.ScaleMode", {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                                                         {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
  r.RegisterEnum<Image::Type>("Image.Type", {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
  r.RegisterEnum<Image::FillMethod>("Image.FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                         {"Vertical", Image::FillMethod::Vertical},
                                                         {"Radial360", Image::FillMethod::Radial360}});
  using A = Text::Alignment;
  // The alias only shortens this table; the registered name is the string "Text.Alignment".
  r.RegisterEnum<A>("Text.Alignment", {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter},
                                       {"UpperRight", A::UpperRight}, {"MiddleLeft", A::MiddleLeft},
                                       {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                                       {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter},
                                       {"LowerRight", A::LowerRight}});
  r.RegisterEnum<Slider::Direction>("Slider.Direction", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                         {"RightToLeft", Slider::Direction::RightToLeft},
                                                         {"BottomToTop", Slider::Direction::BottomToTop},
                                                         {"TopToBottom", Slider::Direction::TopToBottom}});
  r.RegisterEnum<Joystick::AxisOptions>("Joystick.AxisOptions", {{"Both", Joystick::AxisOptions::Both},
                                                                 {"Horizontal", Joystick::AxisOptions::Horizontal},
                                                                 {"Vertical", Joystick::AxisOptions::Vertical}});

  // All five values are written through setters rather than into the members. UI property setters
  // are what mark the layout dirty, so binding one of these as a plain field would leave the old
  // layout standing until the next frame.
  r.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);

  // Both entries are plain fields, so assigning them calls no code of the component.
  r.Register<FocusNavigation>("FocusNavigation")
      .Field("backButton", &FocusNavigation::backButton)
      .Field("firstSelected", &FocusNavigation::firstSelected);

  // sortOrder can be set as a property or through the SetSortOrder operation, and both run the
  // same setter. UiSystem::Layout sorts the root canvases by this value.
  r.Register<Canvas>("Canvas")
      .Property("scaleMode", &Canvas::scaleMode, &Canvas::SetScaleMode)
      .Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
      .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight)
      .Property("constantScaleFactor", &Canvas::constantScaleFactor, &Canvas::SetConstantScaleFactor)
      .Property("sortOrder", &Canvas::sortOrder, &Canvas::SetSortOrder)
      .Op("SetSortOrder", &Canvas::SetSortOrder);

  // The builder is kept in a named variable because GraphicFields takes it by non-const reference,
  // to which a temporary cannot bind.
  auto image = r.Register<Image>("Image");
  // sprite and fillAmount are also offered as operations, while imageType and fillMethod can be
  // set only as properties.
  GraphicFields(image)
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("imageType", &Image::type, &Image::SetType)  // "type" names the component in files
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Op("SetSprite", &Image::SetSprite)
      .Op("SetFillAmount", &Image::SetFillAmount);

  auto text = r.Register<Text>("Text");
  // Only the text itself has an operation; font size and alignment are set as properties.
  GraphicFields(text)
      .Property("text", &Text::text, &Text::SetText)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Op("SetText", &Text::SetText);

  auto button = r.Register<Button>("Button");
  // Adds two plain fields to the shared ones. The only operation a button gets is the shared
  // SetInteractable.
  SelectableFields(button).Field("onClick", &Button::onClick).Field("holdToUse", &Button::holdToUse);

  auto toggle = r.Register<Toggle>("Toggle");
  // Writing the isOn property and calling the SetIsOn operation are not the same: the property
  // uses the setter that does not notify, the operation uses SetIsOn. Binding the property to
  // SetIsOn would let a load reach the listeners of onValueChanged.
  SelectableFields(toggle)
      .Field("graphic", &Toggle::graphic)
      .Property("group", &Toggle::group, &Toggle::SetGroup)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)  // a load notifies nobody
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op("SetIsOn", &Toggle::SetIsOn);

  r.Register<ToggleGroup>("ToggleGroup")
      .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);

  // Range before value, events last: copies apply the range to the value before anyone listens.
  auto slider = r.Register<Slider>("Slider");
  // With a range of 0 to 10 and a value of 7, the 10 reaches SetMaxValue before the 7 reaches
  // SetValueWithoutNotify, so the value is never measured against an earlier maximum. wholeNumbers
  // precedes the value for the same reason. A new entry that affects the value belongs above it,
  // and a new event below it. As with Toggle, the SetValue operation uses a different setter from
  // the property.
  SelectableFields(slider)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Property("direction", &Slider::direction, &Slider::SetDirection)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)  // a load notifies nobody
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("onBeginDrag", &Slider::onBeginDrag)
      .Field("onDrag", &Slider::onDrag)
      .Field("onEndDrag", &Slider::onEndDrag)
      .Op("SetValue", &Slider::SetValue)
      .Op("SetNormalizedValue", &Slider::SetNormalizedValue);

  // The normalized scroll positions exist only as operations. They are not registered as
  // properties, so they are not among the values read or written by name.
  r.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);

  // background and handle are direct fields, while the three tuning values pass through their
  // setters. There are no operations.
  r.Register<Joystick>("Joystick")
      .Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Property("deadZone", &Joystick::deadZone, &Joystick::SetDeadZone)
      .Property("handleRange", &Joystick::handleRange, &Joystick::SetHandleRange)
      .Property("axisOptions", &Joystick::axisOptions, &Joystick::SetAxisOptions);

  // One field for each of the six events that UiSystem::Dispatch can deliver. An event added there
  // needs an entry here too before it can be reached by name.
  r.Register<EventTrigger>("EventTrigger")
      .Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag);

  // Registered without entries: the type is known by name but offers no values or operations.
  r.Register<DragSurface>("DragSurface");
  // Needs no values of its own here, since UiSystem clips the children to the rect of the object
  // that carries the mask.
  r.Register<RectMask>("RectMask");
}

}  // namespace fr
