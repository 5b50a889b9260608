#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Debug.h"

namespace {
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

Result<> Fail(const std::string& message) {
  Debug::Log(message);
  return Error{message};
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// mkstemp's temporary name: the target's name, a dot and six letters or digits.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
  return name.size() == target.size() + 7 && name.compare(0, target.size(), target) == 0 &&
         name[target.size()] == '.' &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(target.size()) + 1, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Writes cut short (a crash, a kill, a full disk) leave their temporary files; once a write of
// the same target has succeeded they hold nothing anyone needs. A target has one writer.
void RemoveStaleTemporaries(const std::string& path) {
  std::filesystem::path target(path);
  std::string name = target.filename().string();
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (IsTemporaryOf(it->path().filename().string(), name)) ::unlink(it->path().c_str());
}

// A rename is durable only once the folder holding the entry is flushed.
bool SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

Result<> AtomicFile::Write(const std::string& path, std::span<const uint8_t> data) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(SystemError("Cannot create a temporary file for", path));
  // A rewrite keeps the target's permissions; a new file stays private to the player.
  struct stat target {};
  bool ok = (::stat(path.c_str(), &target) != 0 || ::fchmod(fd, target.st_mode & 07777) == 0) &&
            WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  std::string failure = ok ? "" : SystemError("Cannot write", temp);
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = SystemError("Cannot close", temp);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = SystemError("Cannot replace", path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(failure);
  }
  RemoveStaleTemporaries(path);
  // The new contents are in place and will be read; only a power cut could still lose them.
  if (!SyncFolder(path))
    Debug::Log("Saved " + path + ", but its folder could not be flushed: it may not survive a power cut");
  return {};
}

Result<> AtomicFile::Write(const std::string& path, const std::string& text) {
  return Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<std::vector<uint8_t>> AtomicFile::Read(const std::string& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error{SystemError("Cannot open", path)};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Error{"Cannot read " + path + ": not a regular file"};
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return Error{"Cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::string message = SystemError("Cannot read", path);
      ::close(fd);
      return Error{message};
    }
    if (got == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

Result<> AtomicFile::Move(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Error{SystemError("Cannot move " + from + " to", to)};
  SyncFolder(to);
  return {};
}

bool AtomicFile::Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}
