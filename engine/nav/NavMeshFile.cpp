/*
 * Stores a baked mesh as one run of raw bytes and accepts it back only after checking it. Save
 * appends the fields through Writer, ends with a checksum of everything before it, and writes
 * under a temporary name that is then renamed. Load checks size, tag, checksum, version and hash
 * in that order, then reads the grid and tiles through Reader into a local mesh that is moved out
 * at the end. The bytes carry no field names, so both sides must keep the same order and types.
 */
#include "engine/nav/NavMeshFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fr {
namespace {

constexpr char kMagic[8] = {'F', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};
// Load refuses any other value, so a change to the order or type of the stored fields needs a new
// number.
constexpr uint32_t kVersion = 1;
// A tile blob larger than this is damage, not a tile.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// Save and Load share this function, so changing it makes files already on disk fail their
// checksum. The product wraps, as unsigned arithmetic defines.
uint64_t Fnv1a(const unsigned char* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

class Writer {
 public:
  // Copies the object's memory as it is, so it suits only types whose bytes are their whole value,
  // such as numbers and fixed arrays.
  template <class T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  void Put(const unsigned char* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }
  std::vector<unsigned char> bytes;
};

class Reader {
 public:
  Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
  template <class T>
  bool Get(T& v) {
    // `at_` never passes `n_`, so the subtraction cannot wrap. A failed read leaves both the
    // position and the target untouched.
    if (n_ - at_ < sizeof(T)) return false;
    std::memcpy(&v, p_ + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Get(std::vector<unsigned char>& out, size_t n) {
    if (n_ - at_ < n) return false;
    out.assign(p_ + at_, p_ + at_ + n);
    at_ += n;
    return true;
  }
  size_t left() const { return n_ - at_; }

 private:
  const unsigned char* p_;
  size_t n_;
  size_t at_ = 0;
};

}  // namespace

std::filesystem::path NavMeshFile::PathFor(const std::filesystem::path& dir, uint64_t hash) {
  char name[40];
  // Zero padding keeps names the same length: hash 0x2a gives navmesh-000000000000002a.bin.
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
  return dir / name;
}

bool NavMeshFile::Load(const std::filesystem::path& file, uint64_t hash, NavBakedMesh& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also keeps the subtraction below from wrapping on a tiny file.
  if (bytes.size() < sizeof(kMagic) + sizeof(uint64_t)) {
    error = "is cut short";
    return false;
  }
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + body, sizeof(sum));
  // Tested before the checksum, so an unrelated file is named as such and not as a damaged one.
  if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    error = "is not a navigation mesh file";
    return false;
  }
  if (Fnv1a(bytes.data(), body) != sum) {
    error = "is damaged (checksum)";
    return false;
  }
  // Covers just the bytes between tag and checksum, so nothing may be left over once the last tile
  // is read.
  Reader r(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
  uint32_t version = 0;
  NavBakedMesh m;
  uint32_t tiles = 0;
  if (!r.Get(version) || version != kVersion) {
    error = "has another format version";
    return false;
  }
  if (!r.Get(m.hash) || m.hash != hash) {
    error = "was baked from other geometry or settings";
    return false;
  }
  // Reads in the order Save writes and stops at the first field that does not fit.
  bool ok = r.Get(m.origin) && r.Get(m.tileWidth) && r.Get(m.tileDepth) && r.Get(m.maxTiles) &&
            r.Get(m.maxPolysPerTile) && r.Get(m.polygonCount) && r.Get(tiles);
  // Every tile needs at least its length: a count beyond what is left is damage.
  ok = ok && tiles <= r.left() / sizeof(uint32_t) && m.maxTiles >= 1 && m.maxPolysPerTile >= 1 &&
       tiles <= static_cast<uint32_t>(m.maxTiles) && m.polygonCount >= 0;
  for (uint32_t i = 0; ok && i < tiles; ++i) {
    uint32_t size = 0;
    ok = r.Get(size) && size > 0 && size <= kMaxTileBytes;
    std::vector<unsigned char> tile;
    ok = ok && r.Get(tile, size);
    if (ok) m.tiles.push_back(std::move(tile));
  }
  if (!ok || r.left() != 0) {
    error = "has a malformed tile table";
    return false;
  }
  out = std::move(m);
  return true;
}

bool NavMeshFile::Save(const std::filesystem::path& file, const NavBakedMesh& mesh, std::string& error) {
  Writer w;
  w.Put(kMagic);
  w.Put(kVersion);
  w.Put(mesh.hash);
  w.Put(mesh.origin);
  w.Put(mesh.tileWidth);
  w.Put(mesh.tileDepth);
  w.Put(mesh.maxTiles);
  w.Put(mesh.maxPolysPerTile);
  w.Put(mesh.polygonCount);
  w.Put(static_cast<uint32_t>(mesh.tiles.size()));
  for (const auto& tile : mesh.tiles) {
    w.Put(static_cast<uint32_t>(tile.size()));
    w.Put(tile.data(), tile.size());
  }
  // The argument is computed before Put appends it, so the checksum does not cover itself.
  w.Put(Fnv1a(w.bytes.data(), w.bytes.size()));

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".part" + std::to_string(::getpid());  // processes baking the same mesh do not collide
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
    if (!o.good()) {
      error = "cannot write " + temp.string();
      o.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The temporary file is in the same folder, so the rename stays within one directory.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot move " + temp.string() + " into place: " + ec.message();
    // `ec` is reused here, so the message has to be put together first.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace fr
