#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "support/TempDir.h"

namespace {
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEcho(false);
    Debug::ClearLines();
  }
  TempDir dir;
};
}  // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingBeside) {
  std::string path = dir.File("2. OutsideScene.dat");
  ASSERT_FALSE(AtomicFile::Exists(path));
  ASSERT_TRUE(AtomicFile::Write(path, Pattern(5000, 1)));
  ASSERT_TRUE(AtomicFile::Write(path, Pattern(300, 9)));
  EXPECT_TRUE(AtomicFile::Exists(path));
  auto read = AtomicFile::Read(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), Pattern(300, 9));
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"2. OutsideScene.dat"});
  EXPECT_TRUE(Debug::Lines().empty());
}

// The child's file-size limit stops it with SIGXFSZ in the middle of writing the new contents.
TEST_F(AtomicFileTest, ChildKilledMidWriteLeavesTheOldFileWhole) {
  std::string path = dir.File("save.dat");
  auto old = Pattern(4096, 3);
  ASSERT_TRUE(AtomicFile::Write(path, old));
  constexpr rlim_t kLimit = 64 * 1024;

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit none{0, 0}, limit{kLimit, kLimit};
    setrlimit(RLIMIT_CORE, &none);
    setrlimit(RLIMIT_FSIZE, &limit);
    (void)AtomicFile::Write(path, Pattern(1 << 20, 5));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished its write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

  auto read = AtomicFile::Read(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), old);
  // What the child had written stopped at the limit, in a file of its own.
  bool partialSeen = false;
  for (const auto& name : FilesIn(dir.Path()))
    if (name != "save.dat") partialSeen = partialSeen || std::filesystem::file_size(dir.File(name)) == kLimit;
  EXPECT_TRUE(partialSeen);
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFailsWithOneLogLine) {
  std::string path = dir.File("missing/save.dat");
  auto result = AtomicFile::Write(path, std::string("data"));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find(path), std::string::npos) << result.error();
  EXPECT_EQ(Debug::Lines(), std::vector<std::string>{result.error()});
}

TEST_F(AtomicFileTest, ReadRefusesMissingFoldersAndOversizedFiles) {
  EXPECT_FALSE(AtomicFile::Read(dir.File("absent.dat")));
  EXPECT_FALSE(AtomicFile::Read(dir.Path()));
  std::string path = dir.File("big.dat");
  ASSERT_TRUE(AtomicFile::Write(path, Pattern(1000, 0)));
  auto read = AtomicFile::Read(path, 999);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("larger than 999 bytes"), std::string::npos) << read.error();
  EXPECT_TRUE(AtomicFile::Read(path, 1000));
}
