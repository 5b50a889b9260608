/*
 * Checks that integer settings are kept in a JSON file in the data folder, and what the store does
 * when that file is absent, corrupt or cannot be written. The fixture points DataFolder at a
 * temporary folder; Restart drops what the process holds in memory, so the next read has to come
 * from disk. ProcessState::ResetAll has to come before DataFolder::SetOverride, because the reset
 * drops the override as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Debug::SetEcho(false);
    Debug::ClearLines();
    DataFolder::SetOverride(dir.Path());
  }
  void TearDown() override { ProcessState::ResetAll(); }

  // What a new process sees: nothing kept in memory, the same data folder.
  void Restart() {
    ProcessState::ResetAll();
    DataFolder::SetOverride(dir.Path());
  }
  std::string SettingsPath() const { return dir.File(SettingsStore::kFileName); }
  // Reads the file past the store, so a test sees what is really on disk. A file that cannot be
  // read gives JSON null; the final false makes malformed text give a discarded value instead of
  // an exception.
  nlohmann::json FileJson() const {
    auto bytes = AtomicFile::Read(SettingsPath());
    return bytes ? nlohmann::json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false) : nullptr;
  }

  TempDir dir;
};
}  // namespace

TEST_F(SettingsStoreTest, AbsentKeyGivesTheDefault) {
  EXPECT_FALSE(SettingsStore::HasKey("IsWeRated"));
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated"), 0);
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated", 7), 7);
  // Asking for a value must not create the file.
  EXPECT_FALSE(AtomicFile::Exists(SettingsPath()));
}

TEST_F(SettingsStoreTest, ValueSurvivesARestart) {
  ASSERT_TRUE(SettingsStore::SetInt("IsWeRated", 1));
  ASSERT_TRUE(SettingsStore::SetInt("Other", -42));
  EXPECT_EQ(FileJson(), (nlohmann::json{{"IsWeRated", 1}, {"Other", -42}}));
  Restart();
  EXPECT_TRUE(SettingsStore::HasKey("IsWeRated"));
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated", 0), 1);
  EXPECT_EQ(SettingsStore::GetInt("Other", 0), -42);
  EXPECT_TRUE(Debug::Lines().empty());
}

class CorruptSettings : public SettingsStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(CorruptSettings, ReadAsEmptyWithOneLineAndReplacedAtTheNextWrite) {
  {
    // The inner block closes the stream, so the bytes are on disk before the store first reads
    // them.
    std::ofstream(SettingsPath(), std::ios::binary) << GetParam();
  }
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated", 0), 0);
  EXPECT_FALSE(SettingsStore::HasKey("IsWeRated"));
  // Two calls have looked at the file by now, yet the fault is logged once.
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("corrupt"), std::string::npos) << Debug::Lines()[0];

  ASSERT_TRUE(SettingsStore::SetInt("IsWeRated", 1));
  Restart();
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated", 0), 1);
  EXPECT_EQ(FileJson(), (nlohmann::json{{"IsWeRated", 1}}));
  // Still the one line from the first read: the replaced file loads without another.
  EXPECT_EQ(Debug::Lines().size(), 1u);
}

// Besides text that is not JSON, these cover a cut-off object, roots that are not objects, and
// values that are not 32-bit integers: a string, a fraction, null and 4294967296, which is 2^32.
// One bad value makes the whole file count as corrupt.
INSTANTIATE_TEST_SUITE_P(SettingsStore, CorruptSettings,
                         testing::Values("", "not json", "{\"IsWeRated\": 1", "[1, 2]", "7",
                                         "{\"IsWeRated\": \"1\"}", "{\"IsWeRated\": 1.5}",
                                         "{\"IsWeRated\": 4294967296}", "{\"IsWeRated\": null}",
                                         "\xff\xfe{}"));

TEST_F(SettingsStoreTest, UnwritableFolderKeepsTheValueForTheProcess) {
  // A plain file stands where a parent folder would have to be, so the settings folder cannot be
  // created, whichever user runs the test.
  std::ofstream(dir.File("plain-file")) << "x";
  DataFolder::SetOverride(dir.File("plain-file/settings-folder"));
  // Cleared here so that the lines checked below come from the calls that follow.
  Debug::ClearLines();
  auto result = SettingsStore::SetInt("IsWeRated", 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(SettingsStore::GetInt("IsWeRated", 0), 1);
  EXPECT_FALSE(Debug::Lines().empty());
}
