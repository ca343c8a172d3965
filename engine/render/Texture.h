#pragma once
// An image a material can sample: a small CPU image (RGBA bytes, row by row from the top) or, with
// no pixels, a procedural texture the renderer draws by its id.
#include <cstdint>
#include <string>
#include <vector>

namespace fr {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // width * height * 4 bytes when the image is on the CPU; empty for a procedural texture.
  std::vector<uint8_t> pixels;
  // Which procedural pattern to draw when there are no pixels (0 = plain white).
  int proceduralId = 0;

  // True when the pixel data matches the size.
  bool HasPixels() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace fr
