// libFuzzer target: any bytes given to the save-file reader give a record or an error, never a
// crash, an out-of-bounds read or an unbounded allocation.
// `fuzz/run` builds and runs it; by hand:
//   CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz -G Ninja -DPLAYTOWN_FUZZ=ON
//   cmake --build build/fuzz --target nrbf_reader_fuzz
//   mkdir -p /tmp/nrbf-corpus
//   build/fuzz/nrbf_reader_fuzz -max_total_time=60 /tmp/nrbf-corpus fuzz/corpus/nrbf_reader_fuzz
// New inputs go to the first folder; fuzz/corpus/nrbf_reader_fuzz holds seed files written by the
// reference serializer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/MyLevelData.h"
#include "platform/storage/nrbf/Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto document = nrbf::Reader::Read(bytes);
  auto record = MyLevelData::Read(bytes);
  // A record that reads must write back to bytes that read to the same record.
  if (record) {
    auto again = MyLevelData::Read(record->Write());
    if (!again || again->Write() != record->Write()) __builtin_trap();
  }
  (void)document;
  return 0;
}
