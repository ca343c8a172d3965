#pragma once
// A saved PNG screenshot read back for pixel checks: colours at points and means of small squares.
#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace app_window {

struct Rgb {
  float r = 0, g = 0, b = 0;
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << static_cast<int>(c.r) << ", " << static_cast<int>(c.g) << ", " << static_cast<int>(c.b) << ")";
}

class Picture {
 public:
  bool Load(const std::string& file) {
    int channels = 0;
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    return pixels_ != nullptr;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const {
    const uint8_t* p = pixels_.get() + (static_cast<size_t>(y) * width_ + x) * 3;
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }
  // The mean colour of the square of side 2 * half around (x, y) (from the top left).
  Rgb Mean(int x, int y, int half = 4) const {
    Rgb sum;
    int n = 0;
    for (int j = y - half; j <= y + half; ++j)
      for (int i = x - half; i <= x + half; ++i) {
        const Rgb c = At(i, j);
        sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n};
  }

 private:
  struct Free {
    void operator()(uint8_t* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<uint8_t, Free> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace app_window
