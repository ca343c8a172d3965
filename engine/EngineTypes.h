#pragma once
// The field tables of every engine component, so that scene files and the scenario runner can
// use any of them by class name.
namespace fr {

class TypeRegistry;

// Registers the component types of every engine folder (each folder's Register*Types). Calling it
// again registers the same tables afresh.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace fr
