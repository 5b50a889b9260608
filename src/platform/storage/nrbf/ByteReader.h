#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/storage/nrbf/Utf8.h"

namespace nrbf {

// Little-endian reads from a byte span; every read checks the bounds and returns false
// (consuming nothing) when the input is too short.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  bool Byte(uint8_t& out) {
    if (Remaining() < 1) return false;
    out = bytes_[offset_++];
    return true;
  }
  bool Int32(int32_t& out) {
    const uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    std::memcpy(&out, p, 4);
    return true;
  }
  // The next `n` bytes, in place.
  bool Take(size_t n, const uint8_t*& out) {
    if (Remaining() < n) return false;
    out = bytes_.data() + offset_;
    offset_ += n;
    return true;
  }
  // A string prefixed with its byte length in 7-bit groups (at most 5 bytes, at most 2^31 - 1);
  // false also for a malformed length, with `badLength` set.
  bool LengthPrefixedString(std::string& out, bool& badLength) {
    badLength = false;
    size_t start = offset_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return Rewind(start);
      if (shift == 28 && b > 0x07) {
        badLength = true;
        return Rewind(start);
      }
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    const uint8_t* p = nullptr;
    if (!Take(length, p)) return Rewind(start);
    out = ToValidUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
    return true;
  }

 private:
  bool Rewind(size_t offset) {
    offset_ = offset;
    return false;
  }

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

}  // namespace nrbf
