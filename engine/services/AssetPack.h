#pragma once
// A loaded content pack: named assets (each the bytes of one prefab file) read from a pack file
// whose index and checksums held. Immutable once made, so it can be shared between threads.
#include <map>
#include <string>
#include <vector>

namespace fr {

class AssetPack {
 public:
  AssetPack() = default;
  // The pack `name` holding `assets` (asset name → bytes).
  AssetPack(std::string name, std::map<std::string, std::string> assets)
      : name_(std::move(name)), assets_(std::move(assets)) {}

  // The pack's name at the delivery service ("deliverable_bundle").
  const std::string& name() const { return name_; }
  // The bytes of the asset, or nullptr when the pack holds no asset of that name.
  const std::string* Asset(const std::string& assetName) const {
    auto it = assets_.find(assetName);
    return it == assets_.end() ? nullptr : &it->second;
  }
  // Every asset name, sorted.
  std::vector<std::string> AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [n, bytes] : assets_) names.push_back(n);
    return names;
  }

 private:
  std::string name_;
  std::map<std::string, std::string> assets_;
};

}  // namespace fr
