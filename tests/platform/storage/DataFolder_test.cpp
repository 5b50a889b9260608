/*
 * Checks which source decides the data folder: an override first, then PLAYTOWN_DATA_DIR, then
 * XDG_DATA_HOME, then HOME. Each case points these into a temporary folder, asks for
 * DataFolder::Path and checks that the answer is the expected folder and that it exists. A
 * separate test covers joining paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/engine/ProcessState.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace {
// Sets an environment variable (nullopt: unsets it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. An unset variable leaves old_ empty, which makes the destructor
    // unset it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  bool useOverride;
  std::optional<std::string> dataDir, xdgDataHome;
  std::string expected;  // relative to the case's temporary folder
};

class DataFolderChoice : public testing::TestWithParam<FolderCase> {
 protected:
  // The override belongs to the whole process, so it is cleared on both sides of a case to keep it
  // from deciding the next one.
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
};
}  // namespace

TEST_P(DataFolderChoice, FirstSetSourceWinsAndTheFolderIsCreated) {
  const FolderCase& c = GetParam();
  TempDir dir;
  // Moves absolute paths into the temporary folder, so "/xdg" becomes its xdg subfolder. Empty and
  // relative values pass through unchanged, since those cases test exactly that form, and nullopt
  // leaves the variable unset.
  auto under = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
    if (!p) return std::nullopt;
    return !p->empty() && p->front() == '/' ? dir.Path() + *p : *p;
  };
  // HOME is redirected in every case, so the fallback never creates folders in the real home.
  ScopedEnv home("HOME", dir.Path() + "/home");
  ScopedEnv dataDir("PLAYTOWN_DATA_DIR", under(c.dataDir));
  ScopedEnv xdg("XDG_DATA_HOME", under(c.xdgDataHome));
  if (c.useOverride) DataFolder::SetOverride(dir.Path() + "/override");

  std::string expected = dir.Path() + c.expected;
  EXPECT_EQ(DataFolder::Path(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, DataFolderChoice,
    testing::Values(FolderCase{"Override", true, "/env", "/xdg", "/override"},
                    FolderCase{"EnvironmentVariable", false, "/env", "/xdg", "/env"},
                    FolderCase{"XdgDataHome", false, std::nullopt, "/xdg", "/xdg/playtown"},
                    FolderCase{"EmptyVariablesCountAsUnset", false, "", "", "/home/.local/share/playtown"},
                    FolderCase{"RelativeXdgIsIgnored", false, std::nullopt, "relative", "/home/.local/share/playtown"},
                    FolderCase{"Home", false, std::nullopt, std::nullopt, "/home/.local/share/playtown"}),
    [](const auto& info) { return info.param.name; });

TEST(DataFolder, PathJoinPutsOneSeparatorBetween) {
  EXPECT_EQ(DataFolder::PathJoin("/data", "2. OutsideScene.dat"), "/data/2. OutsideScene.dat");
  EXPECT_EQ(DataFolder::PathJoin("/data/", "settings.json"), "/data/settings.json");
  EXPECT_EQ(DataFolder::PathJoin("", "settings.json"), "settings.json");
}
