/*
 * Enters the refugee and drop-off components in the type registry, tying each field's string name
 * to its member. Each type has its own lookup first, so repeated calls leave existing entries
 * alone.
 */
#include "game/missions/robo/refugees/RefugeeTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/missions/robo/refugees/MiscObjectHandler.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"

namespace game {

void RegisterRefugeeTypes(fr::TypeRegistry& reg) {
  if (!reg.Find<RefugeeCharacter>())
    reg.Register<RefugeeCharacter>("RefugeeCharacter")
        .Field("NextPoint", &RefugeeCharacter::NextPoint)
        .Field("InjuredCharacter", &RefugeeCharacter::InjuredCharacter)
        .Required()
        .Field("RescueInstruction", &RefugeeCharacter::RescueInstruction);

  // Checked apart from RefugeeCharacter, so this type is still added when only the other one was
  // already registered.
  if (!reg.Find<MiscObjectHandler>())
    reg.Register<MiscObjectHandler>("MiscObjectHandler")
        .Field("ObjectToEnable", &MiscObjectHandler::ObjectToEnable)
        .Field("OptionalObjectToEnable", &MiscObjectHandler::OptionalObjectToEnable)
        .Field("ObjectToDisable", &MiscObjectHandler::ObjectToDisable)
        .Field("OptionalObjectToDisable", &MiscObjectHandler::OptionalObjectToDisable)
        .Field("NextInstruction", &MiscObjectHandler::NextInstruction);
}

}  // namespace game
