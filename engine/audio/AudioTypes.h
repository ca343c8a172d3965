#pragma once
// Field tables of the audio components, so that scene files can place sound sources and events
// can play them.
namespace fr {

class TypeRegistry;

// Registers AudioSource under its class name with its designer fields (the clip by name, see
// AudioClipCodec.h) and bindable operations. Calling it again registers the same table afresh.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace fr
