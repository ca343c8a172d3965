#pragma once
// MaterialLibrary: the shared materials scene files can name ("material": "Glass"); a renderer
// given one shares it with every other renderer that names it. Filled by the game at start-up:
//   fr::MaterialLibrary::Shared().Add("Glass", glass);
#include "engine/data/ResourceLibrary.h"
#include "engine/render/Material.h"

namespace fr {

using MaterialLibrary = ResourceLibrary<Material>;

}  // namespace fr
