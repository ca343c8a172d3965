/*
 * Turns named assets into the bytes of a pack file and back. Encode builds index and data side by
 * side, then puts a header with the asset count, data size and index checksum in front. Decode
 * walks the same layout through Reader: header, index checksum, data length, then each entry's
 * range and CRC. A pack is returned only when all of it passes.
 */
#include "engine/services/AssetPackFile.h"

#include <array>
#include <cstring>
#include <map>
#include <set>

namespace fr {
namespace {

constexpr char kMagic[8] = {'F', 'R', 'P', 'A', 'C', 'K', '\r', '\n'};
constexpr std::uint32_t kVersion = 1;
// Magic, version, asset count, data size and index CRC: 28 bytes in all.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 4;

// Works out the CRC step of each byte value bit by bit, low bit first, so that Crc32 needs one
// lookup per byte instead of eight shifts.
std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

template <typename T>
void Put(std::string& out, T value) {
  // Shifting gives little-endian order on any host: the u32 value 1 becomes 01 00 00 00.
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads little-endian numbers and byte runs, failing (and staying failed) past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  T Get() {
    T value = 0;
    // at_ never exceeds the size, so this subtraction cannot wrap.
    if (!ok_ || bytes_.size() - at_ < sizeof(T)) {
      ok_ = false;
      return 0;
    }
    for (std::size_t i = 0; i < sizeof(T); ++i)
      value |= static_cast<T>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += sizeof(T);
    return value;
  }
  std::string_view Bytes(std::size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    std::string_view run = bytes_.substr(at_, n);
    at_ += n;
    return run;
  }
  bool ok() const { return ok_; }
  std::size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

std::uint32_t AssetPackFile::Crc32(std::string_view bytes) {
  // Built once on first use; C++ makes that initialisation thread-safe, which matters because
  // several workers may decode at the same time.
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xffu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string AssetPackFile::Encode(const std::vector<std::pair<std::string, std::string>>& assets) {
  std::set<std::string> seen;
  std::string index, data;
  for (const auto& [name, bytes] : assets) {
    // The length limit is what the u16 field can hold; insert reports a duplicate through second.
    if (name.empty() || name.size() > 0xffff || !seen.insert(name).second) return {};
    Put<std::uint16_t>(index, static_cast<std::uint16_t>(name.size()));
    index += name;
    // The offset is the length of the data gathered so far: assets of 3 and 5 bytes get offsets 0
    // and 3.
    Put<std::uint64_t>(index, data.size());
    Put<std::uint64_t>(index, bytes.size());
    Put<std::uint32_t>(index, Crc32(bytes));
    data += bytes;
  }
  if (assets.size() > kMaxAssets) return {};
  std::string out(kMagic, sizeof kMagic);
  Put<std::uint32_t>(out, kVersion);
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(assets.size()));
  Put<std::uint64_t>(out, data.size());
  Put<std::uint32_t>(out, Crc32(index));
  return out + index + data;
}

std::optional<AssetPack> AssetPackFile::Decode(std::string_view bytes, const std::string& packName,
                                               std::string& error) {
  if (bytes.size() < kHeaderBytes) {
    // Ten bytes with a wrong magic are no pack file, while a right magic, or fewer than 8 bytes,
    // counts as truncated.
    error = bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ? "not a pack file"
                                                                                                    : "truncated";
    return std::nullopt;
  }
  Reader r(bytes);
  if (r.Bytes(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
    error = "not a pack file";
    return std::nullopt;
  }
  const auto version = r.Get<std::uint32_t>();
  if (version != kVersion) {
    error = "unsupported version " + std::to_string(version);
    return std::nullopt;
  }
  const auto count = r.Get<std::uint32_t>();
  const auto dataSize = r.Get<std::uint64_t>();
  const auto indexCrc = r.Get<std::uint32_t>();
  if (count > kMaxAssets) {
    error = "index damaged";
    return std::nullopt;
  }
  // The index is read first and checked against its checksum before any entry is used.
  struct Entry {
    std::string name;
    std::uint64_t offset, size;
    std::uint32_t crc;
  };
  std::vector<Entry> entries;
  const std::size_t indexStart = r.at();
  // A failed Reader yields zeros and empty runs, so a half-read entry may be pushed; the ok()
  // check after the loop discards the lot.
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    Entry e;
    e.name = std::string(r.Bytes(r.Get<std::uint16_t>()));
    e.offset = r.Get<std::uint64_t>();
    e.size = r.Get<std::uint64_t>();
    e.crc = r.Get<std::uint32_t>();
    entries.push_back(std::move(e));
  }
  if (!r.ok()) {
    error = "truncated";
    return std::nullopt;
  }
  if (Crc32(bytes.substr(indexStart, r.at() - indexStart)) != indexCrc) {
    error = "index damaged";
    return std::nullopt;
  }
  const std::size_t dataStart = r.at();
  const std::uint64_t have = bytes.size() - dataStart;
  if (have != dataSize) {
    error = have < dataSize ? "truncated" : "size does not match its index";
    return std::nullopt;
  }
  std::map<std::string, std::string> assets;
  for (const Entry& e : entries) {
    // Comparing with dataSize - e.offset avoids overflow in offset + size: with 100 data bytes,
    // offset 90 and size 20 fail because 20 > 10.
    if (e.name.empty() || e.offset > dataSize || e.size > dataSize - e.offset || assets.count(e.name)) {
      error = "index damaged";
      return std::nullopt;
    }
    const std::string_view run = bytes.substr(dataStart + e.offset, e.size);
    if (Crc32(run) != e.crc) {
      error = "asset " + e.name + " damaged";
      return std::nullopt;
    }
    assets.emplace(e.name, std::string(run));
  }
  return AssetPack(packName, std::move(assets));
}

}  // namespace fr
