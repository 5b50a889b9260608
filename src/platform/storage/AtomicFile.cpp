#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(SystemError("Cannot create a temporary file for", path));
  bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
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
  if (!SyncFolder(path)) return Fail(SystemError("Cannot flush the folder of", path));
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

bool AtomicFile::Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}
