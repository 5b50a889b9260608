#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

// Saves cut short leave their temporary files beside the target; the next save of the same
// target clears them, and leaves other files (and other targets' temporary files) alone.
TEST_F(AtomicFileTest, TheNextWriteRemovesTemporaryFilesLeftByCutWrites) {
  std::string path = dir.File("save.dat");
  for (int i = 0; i < 3; ++i) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit none{0, 0}, limit{4096, 4096};
      setrlimit(RLIMIT_CORE, &none);
      setrlimit(RLIMIT_FSIZE, &limit);
      (void)AtomicFile::Write(path, Pattern(1 << 16, 5));
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  ASSERT_EQ(FilesIn(dir.Path()).size(), 3u) << "three cut writes, three temporary files";
  for (const char* other : {"save.dat.backup.1", "save.dat.old", "saves.dat.Ab12Cd", "other.dat.xY3456"})
    std::ofstream(dir.File(other)) << "keep";
  ASSERT_TRUE(AtomicFile::Write(path, Pattern(100, 1)));
  auto names = FilesIn(dir.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.dat.xY3456", "save.dat", "save.dat.backup.1", "save.dat.old",
                                             "saves.dat.Ab12Cd"}));
}

TEST_F(AtomicFileTest, ARewriteKeepsTheTargetsPermissions) {
  std::string path = dir.File("settings.json");
  ASSERT_TRUE(AtomicFile::Write(path, std::string("{}")));
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(AtomicFile::Write(path, std::string("{\"a\": 1}")));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

namespace {
// From the file-size signal, in the middle of a write: 1 when the file being written is open
// close-on-exec, 2 when it is not, 3 when it is not found. Only calls that are safe in a handler.
void ReportTemporaryFileFlags(int) {
  char link[256], fdPath[64], info[256];
  for (int fd = 3; fd < 256; ++fd) {
    std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(fdPath, link, sizeof link - 1);
    if (n <= 0) continue;
    link[n] = 0;
    if (!std::strstr(link, "/save.dat.")) continue;
    std::snprintf(fdPath, sizeof fdPath, "/proc/self/fdinfo/%d", fd);
    int in = ::open(fdPath, O_RDONLY);
    ssize_t got = in < 0 ? 0 : ::read(in, info, sizeof info - 1);
    info[got > 0 ? got : 0] = 0;
    const char* flags = std::strstr(info, "flags:");
    unsigned long value = flags ? std::strtoul(flags + 6, nullptr, 8) : 0;
    _exit(value & O_CLOEXEC ? 1 : 2);
  }
  _exit(3);
}
}  // namespace

// A sound or browser started while a save is being written must not inherit the file.
TEST_F(AtomicFileTest, TheTemporaryFileIsOpenCloseOnExec) {
  std::string path = dir.File("save.dat");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, ReportTemporaryFileFlags);
    (void)AtomicFile::Write(path, Pattern(1 << 16, 5));
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "2: inherited by programs started, 3: not found, 4: no signal";
}

// When the folder cannot be flushed after the rename, the new file is in place: the write
// succeeds, and one line says it may not survive a power cut. The folder is made unreadable
// to the writer (a plain user: root reads every folder), so it can be written but not opened.
TEST_F(AtomicFileTest, AFolderThatCannotBeFlushedLeavesTheNewFileInPlaceAndSaysSo) {
  std::string path = dir.File("save.dat");
  ASSERT_TRUE(AtomicFile::Write(path, Pattern(10, 1)));
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0333), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    Debug::ClearLines();
    auto result = AtomicFile::Write(path, Pattern(20, 2));
    std::string line = "Saved " + path + ", but its folder could not be flushed: it may not survive a power cut";
    bool said = Debug::Lines() == std::vector<std::string>{line};
    _exit(result ? (said ? 0 : 2) : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ::chmod(dir.Path().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as failed, 2: not said once, 10: cannot change user";
  auto read = AtomicFile::Read(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), Pattern(20, 2));
}
