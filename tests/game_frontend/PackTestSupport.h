#pragma once
// Shared by the content-pack tests: the retriever with its status panel, as the persistent prefab
// lays it out, and pack files written for the delivery service.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "engine/services/AssetPackFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/BundlesRetriever.h"

namespace game::test {

// The retriever and the parts of its status panel.
struct PackPanel {
  fr::GameObject* object = nullptr;
  fr::GameObject* panel = nullptr;
  fr::GameObject* button = nullptr;
  fr::Text* status = nullptr;
  fr::Text* percent = nullptr;
  fr::Image* bar = nullptr;
  BundlesRetriever* retriever = nullptr;
};

// A retriever with its panel (hidden) in `world`; it starts with the world's next frame.
inline PackPanel MakeRetriever(fr::World& world) {
  PackPanel p;
  p.object = world.CreateObject("BundlesRetriever");
  auto child = [&](const std::string& name, bool active) {
    fr::GameObject* o = world.CreateObject(name);
    o->transform().SetParent(&p.object->transform(), false);
    o->SetActive(active);
    return o;
  };
  p.panel = child("PackStatusPanel", false);
  p.button = child("DownloadButton", true);
  p.status = child("Status", true)->AddComponent<fr::Text>();
  p.percent = child("Progress", true)->AddComponent<fr::Text>();
  p.bar = child("Bar", true)->AddComponent<fr::Image>();
  p.retriever = p.object->AddComponent<BundlesRetriever>();
  p.retriever->ErrorObject = p.panel;
  p.retriever->DownloadButton = p.button;
  p.retriever->ErrorText = p.status;
  p.retriever->DownloadProgressText = p.percent;
  p.retriever->DownloadProgressBar = p.bar;
  return p;
}

// Writes "deliverable_bundle.pack" of the shipped bundle prefabs (or the given bytes) into
// `folder` and points the delivery service of `settings` at it.
inline void WriteShippedPack(const std::filesystem::path& folder, fr::Settings& settings, std::string bytes = {}) {
  if (bytes.empty()) {
    std::vector<std::pair<std::string, std::string>> assets;
    for (const char* name : {"Mode 2 Bundle", "Mode 3 Bundle"}) {
      std::string text, error;
      const auto file = fr::SceneFile::ContentRoot(settings) / "prefabs/bundles" / (std::string(name) + ".json");
      EXPECT_TRUE(fr::ReadTextFile(file, text, error)) << error;
      assets.emplace_back(name, text);
    }
    bytes = fr::AssetPackFile::Encode(assets);
  }
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "deliverable_bundle.pack", std::ios::binary | std::ios::trunc) << bytes;
  settings.Set("asset_packs.folder", folder.string());
}

}  // namespace game::test
