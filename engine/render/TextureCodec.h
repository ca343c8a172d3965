#pragma once
// Field codec of texture fields (std::shared_ptr<const Texture>): the texture's name in
// TextureLibrary, or null for none (see NamedResourceCodec).
#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/data/NamedResourceCodec.h"
#include "engine/render/TextureLibrary.h"

namespace fr {

template <>
struct FieldCodec<std::shared_ptr<const Texture>>
    : NamedResourceCodec<const Texture, FieldCodec<std::shared_ptr<const Texture>>> {
  static std::string Kind() { return "Texture"; }
};

}  // namespace fr
