#pragma once
// TextureLibrary: the textures scene files can name (texture fields and material texture slots).
// Filled by the code that makes the textures.
#include "engine/data/ResourceLibrary.h"
#include "engine/render/Texture.h"

namespace fr {

using TextureLibrary = ResourceLibrary<const Texture>;

}  // namespace fr
