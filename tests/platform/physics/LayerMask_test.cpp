/*
 * Checks layer names, tags and layer masks as the content settings define them. Names are looked
 * up through LayerMask, and FieldCodec turns a mask into a JSON list of names and back. The last
 * test points the content root at a temporary folder with a broken layers file, so the order of
 * resetting, switching and restoring the root matters there.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/EngineTest.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayerMaskCodec.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/ContentSettings.h"

namespace {
// The codec's interface asks for a context, but layer names need no objects from it.
class NoScene : public FieldContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
  std::string PathOf(const GameObject*) const override { return ""; }
};

class LayerNames : public EngineTest {};

TEST_F(LayerNames, LayersAndTagsComeFromTheSettings) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("InteractableObject"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::LayerToName(1), "UI");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  // UI is layer 1 and InteractableObject layer 2, so their bits give 0b010 | 0b100 = 0b110. The
  // unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"UI", "InteractableObject", "Nowhere"}).value, 0b110);
  for (const char* tag : {"Untagged", "MainCamera", "Ground", "Character"})
    EXPECT_TRUE(ContentSettings::IsTag(tag)) << tag;
  // Tags are compared with their case.
  EXPECT_FALSE(ContentSettings::IsTag("ground"));
}

TEST_F(LayerNames, AMaskReadsAndWritesAsLayerNames) {
  NoScene scene;
  std::string error;
  LayerMask mask;
  ASSERT_TRUE(FieldCodec<LayerMask>::Read({"InteractableObject", "Default"}, mask, scene, error)) << error;
  EXPECT_EQ(mask.value, 0b101);
  // The names come back by layer number, not in the order they were read.
  EXPECT_EQ(FieldCodec<LayerMask>::Write(mask, scene), nlohmann::json({"Default", "InteractableObject"}));

  struct Bad {
    nlohmann::json value;
    const char* error;
  };
  for (const Bad& bad : {Bad{{"Nowhere"}, "unknown layer \"Nowhere\""}, Bad{{3}, "unknown layer 3"},
                         Bad{"Default", "expected a list of layer names, found string"}}) {
    // Starts at 7, so a failed read that cleared or partly filled the mask would show.
    LayerMask untouched{7};
    EXPECT_FALSE(FieldCodec<LayerMask>::Read(bad.value, untouched, scene, error));
    EXPECT_EQ(error, bad.error);
    EXPECT_EQ(untouched.value, 7);
  }
}

TEST_F(LayerNames, ABrokenSettingsFileLeavesTheDefaults) {
  auto folder = std::filesystem::temp_directory_path() / "playtown_layer_test";
  std::filesystem::create_directories(folder / "settings");
  // "layers" holds a string where a list is needed. The stream closes with the statement, so the
  // file is complete before a lookup reads it.
  std::ofstream(folder / "settings/layers.json") << R"({"tags": ["Untagged"], "layers": "Default"})";
  std::string saved = ContentRoot();
  ProcessState::ResetAll();  // the reset also returns to the default content folder
  SetContentRoot(folder.string());
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // UI is known from the normal settings, so finding it here would mean that names from the
  // earlier content folder had survived.
  EXPECT_EQ(LayerMask::NameToLayer("UI"), -1);
  EXPECT_TRUE(Debug::Contains("layers.json: 'layers' is not a list"));
  // The root goes back before the folder is removed, so it does not point at a folder that is
  // gone.
  SetContentRoot(saved);
  std::filesystem::remove_all(folder);
}
}  // namespace
