#pragma once
// Field tables of the audio components.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers SoundManager with every designer field and bindable operation; a second call does
// nothing.
void RegisterAudioTypes(fr::TypeRegistry& reg);

}  // namespace game
