#pragma once
// Field tables of the UI components, so that scene files can build canvases and controls.
namespace fr {

class TypeRegistry;

// Registers every UI component type under its class name with its designer fields (layout values
// and control state through their setters) and bindable operations, and the UI enums by name.
// Calling it again registers the same tables afresh.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace fr
