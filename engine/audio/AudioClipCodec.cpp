/*
 * Turns an audio clip field into a name and back. Both directions ask the shared resource library
 * first and the synthesized names second, so on reading, a library clip wins over a synthesized
 * one of the same name. Failed reads return through ctx.Error before the field is touched.
 */
#include "engine/audio/AudioClipCodec.h"

#include <algorithm>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/ResourceLibrary.h"

namespace fr {
namespace {

bool IsSynthesizedName(const std::string& name) {
  const auto& names = ClipLibrary::Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

nlohmann::json FieldCodec<std::shared_ptr<const AudioClip>>::ToJson(const std::shared_ptr<const AudioClip>& v,
                                                                   SaveContext&) {
  if (!v) return nullptr;
  std::string named = ResourceLibrary<const AudioClip>::Shared().NameOf(v.get());
  if (!named.empty()) return named;
  // Matched by name alone: a clip with other samples but a synthesized name reads back as the
  // synthesized one.
  if (IsSynthesizedName(v->name)) return v->name;
  Log::Warning("Scene save: AudioClip \"" + v->name + "\" is not in the library; written as null");
  return nullptr;
}

void FieldCodec<std::shared_ptr<const AudioClip>>::FromJson(const nlohmann::json& j,
                                                            std::shared_ptr<const AudioClip>& v, LoadContext& ctx) {
  // An empty string clears the field just as null does, without an error.
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v.reset();
    return;
  }
  if (!j.is_string()) return ctx.Error("expected AudioClip name, got " + BriefJson(j));
  const std::string name = j.get<std::string>();
  if (auto clip = ResourceLibrary<const AudioClip>::Shared().Find(name)) {
    v = std::move(clip);
    return;
  }
  if (!IsSynthesizedName(name)) return ctx.Error("unknown AudioClip \"" + name + "\"");
  // Read for a world: its library's shared clip; outside any world: a clip made for this field.
  if (World* world = ctx.world())
    v = ClipLibrary::Of(*world).Find(name);
  else
    v = ClipLibrary::Synthesize(name);
}

}  // namespace fr
