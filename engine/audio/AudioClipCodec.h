#pragma once
// Field codec of audio clip fields (std::shared_ptr<const AudioClip>): the clip's name, or null
// for none. A name is looked up in ResourceLibrary<const AudioClip> (clips made elsewhere, e.g.
// the vehicle sounds), then among the synthesized clips of the loading world's ClipLibrary. An unknown
// name is an error and leaves the field as it was; a clip known to neither is saved as null with
// the warning "Scene save: AudioClip \"<its name>\" is not in the library; written as null".
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldCodec.h"

namespace fr {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static std::string Kind() { return "AudioClip"; }
  static nlohmann::json ToJson(const std::shared_ptr<const AudioClip>& v, SaveContext& ctx);
  static void FromJson(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v, LoadContext& ctx);
  static void Copy(const std::shared_ptr<const AudioClip>& src, std::shared_ptr<const AudioClip>& dst,
                   const CopyContext&) {
    dst = src;
  }
  static bool IsEmpty(const std::shared_ptr<const AudioClip>& v) { return !v; }
};

}  // namespace fr
