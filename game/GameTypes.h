#pragma once
// Registers every engine and game component type in the field tables, once per process.
namespace game {

void RegisterGameTypes();

}  // namespace game
