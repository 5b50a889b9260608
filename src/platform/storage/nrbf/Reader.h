#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/storage/nrbf/Value.h"

namespace nrbf {

// Decodes a .NET remoting binary format stream (header to message end) into a Document.
// Links are followed by object id, whatever ids the writer chose; bytes after the message end
// are ignored, as the .NET reader ignores them. Malformed, truncated, cyclic or oversized input
// yields an error naming the fault and its byte offset: the reader never reads outside `bytes`,
// allocates in proportion to the input (runs of nulls up to kMaxObjectArrayElements), and
// never throws.
class Reader {
 public:
  static Result<Document> Read(std::span<const uint8_t> bytes);

  // Records nested inside one another (a struct inside a struct) deeper than this are refused.
  static constexpr int kMaxDepth = 64;
  // Elements of object and string arrays, nulls included, that one stream may hold.
  static constexpr size_t kMaxObjectArrayElements = size_t{1} << 20;
};

}  // namespace nrbf
