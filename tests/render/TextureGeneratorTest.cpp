// The generated surface textures: the same bytes every time, distinct kinds, tiling edges, light
// enough for a material's colour to tint them, and their registration by name.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/TextureGenerator.h"

namespace fr {
namespace {

using Kind = TextureGenerator::Kind;

double MeanLuma(const Texture& t) {
  double sum = 0.0;
  for (size_t i = 0; i < t.pixels.size(); i += 4) sum += 0.299 * t.pixels[i] + 0.587 * t.pixels[i + 1] + 0.114 * t.pixels[i + 2];
  return sum / (t.pixels.size() / 4) / 255.0;
}

TEST(TextureGeneratorTest, EveryKindIsDeterministicDistinctAndSeeded) {
  std::set<std::vector<uint8_t>> seen;
  for (const auto& [kind, name] : TextureGenerator::Kinds()) {
    const auto a = TextureGenerator::Make(kind, 64), b = TextureGenerator::Make(kind, 64);
    ASSERT_TRUE(a->HasPixels()) << name;
    EXPECT_EQ(a->name, name);
    EXPECT_EQ(a->width, 64);
    EXPECT_EQ(a->pixels, b->pixels) << name << " differs between two makes";
    EXPECT_TRUE(seen.insert(a->pixels).second) << name << " looks like another kind";
    if (kind != Kind::Glass)  // a pane is a plain gradient with a highlight, nothing random
      EXPECT_NE(a->pixels, TextureGenerator::Make(kind, 64, 2)->pixels) << name << " ignores its seed";
  }
}

// Textures that tint materials stay mostly light; the road paints contrast paint with road.
TEST(TextureGeneratorTest, SurfacesAreLightEnoughToTintAndPaintContrasts) {
  for (Kind kind : {Kind::Brick, Kind::Concrete, Kind::Facade, Kind::Asphalt, Kind::Grass, Kind::Metal, Kind::Roof,
                    Kind::Paving}) {
    const double mean = MeanLuma(*TextureGenerator::Make(kind, 64));
    EXPECT_GT(mean, 0.6) << static_cast<int>(kind);
    EXPECT_LE(mean, 1.0) << static_cast<int>(kind);
  }
  const auto crossing = TextureGenerator::Make(Kind::Crossing, 64);
  const uint8_t* row = crossing->pixels.data() + 32 * 64 * 4;
  EXPECT_GT(row[0 * 4], 200) << "a white bar at the left edge";
  EXPECT_LT(row[12 * 4], 80) << "road between the bars";
}

// Value noise wraps at the texture's size: the left and right columns (and top and bottom rows)
// of a noise-only texture are as alike as two neighbouring columns inside it.
TEST(TextureGeneratorTest, NoiseTilesWithoutASeam) {
  const auto t = TextureGenerator::Make(Kind::Concrete, 64);
  auto at = [&](int x, int y) { return static_cast<int>(t->pixels[(static_cast<size_t>(y) * 64 + x) * 4]); };
  double seam = 0.0, inside = 0.0;
  for (int y = 0; y < 64; ++y) {
    seam += std::abs(at(63, y) - at(0, y));
    inside += std::abs(at(31, y) - at(32, y));
  }
  EXPECT_LT(seam, inside * 2.0 + 64.0);
}

TEST(TextureGeneratorTest, SizesAreClampedAndRegistrationNamesEveryKind) {
  EXPECT_EQ(TextureGenerator::Make(Kind::Brick, 0)->width, 4);
  EXPECT_EQ(TextureGenerator::Make(Kind::Brick, 5000)->width, 1024);
  TextureLibrary library;
  TextureGenerator::RegisterAll(library, 16);
  for (const auto& [kind, name] : TextureGenerator::Kinds()) {
    auto t = library.Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->width, 16);
  }
}

}  // namespace
}  // namespace fr
