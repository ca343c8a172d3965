#pragma once
// The pack file format. All numbers little-endian:
//   header  "FRPACK\r\n" (8 bytes), version u32 (1), asset count u32, data size u64,
//           CRC-32 of the index u32
//   index   per asset: name length u16, name bytes, offset u64 (from the start of the data),
//           size u64, CRC-32 of the asset's bytes u32
//   data    the assets' bytes, back to back, exactly `data size` bytes
// Decoding checks every size, offset and checksum before it trusts them, so a truncated, padded
// or altered file is refused with the reason instead of giving wrong assets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AssetPack.h"

namespace fr {

class AssetPackFile {
 public:
  // Largest pack file read, in bytes.
  static constexpr std::uint64_t kMaxBytes = 256ull * 1024 * 1024;
  // Most assets one pack may index.
  static constexpr std::uint32_t kMaxAssets = 4096;

  // The file's bytes for these assets (name, bytes), in the given order. Names must be unique,
  // non-empty and at most 65535 bytes; duplicates or bad names give an empty result.
  static std::string Encode(const std::vector<std::pair<std::string, std::string>>& assets);
  // The pack named `packName` from a file's bytes, or nullopt with `error` saying what is wrong
  // ("truncated", "not a pack file", "unsupported version N", "index damaged", "asset X damaged",
  // "size does not match its index").
  static std::optional<AssetPack> Decode(std::string_view bytes, const std::string& packName, std::string& error);
  // The CRC-32 (IEEE, as zlib) of the bytes.
  static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace fr
