/*
 * Checks the save format in both directions against a separate implementation run as a child
 * process. In one test the peer reads a file we wrote and prints it as JSON; in the other it gets
 * the record as JSON, writes the binary file, and we read that. JSON is thus the bridge between
 * the two programs, and the files passed between them live in a temporary folder belonging to the
 * test. Where the formats should agree exactly, the bytes are compared too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "persistence/MyLevelData.h"
#include "persistence/MyLevelDataJson.h"
#include "persistence/SavePeer.h"
#include "persistence/SaveRecordCases.h"
#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "support/TempDir.h"

namespace {
class SaveFormatPeer : public testing::TestWithParam<SaveRecordCase> {
 protected:
  void SetUp() override {
    // Without mono the test is skipped, but with mono present a missing peer program is a failure,
    // so an incomplete build cannot pass unnoticed.
    if (!SavePeer::MonoInstalled()) GTEST_SKIP() << "mono is not installed (Debian: mono-runtime, mono-mcs)";
    ASSERT_TRUE(std::filesystem::exists(SavePeer::ExePath()))
        << SavePeer::ExePath() << " is missing: configure with mono-mcs installed and build save_peer";
    Debug::SetEcho(false);
  }

  SavePeer::Run Peer(const std::vector<std::string>& args) {
    auto run = SavePeer::Start(args, dir.Path());
    // A failed run is reported without ending the test, since a fatal assertion needs a function
    // returning void. The callers' later assertions stop the test when the output is unusable.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
  }
  void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  TempDir dir;
};

bool HasRepeatedString(const MyLevelData& data) {
  std::set<std::string> seen;
  // Absent names are passed over, so two nulls do not count as a repeat.
  for (const auto& name : data.arrayOfSortingLayerName)
    if (name && !seen.insert(*name).second) return true;
  return false;
}

// JSON carries no NaN payload, so the peer's NaN bits may differ from ours.
bool HasNaN(const MyLevelData& data) {
  for (const auto* floats : {&data.arrayOfPositionsX, &data.arrayOfPositionsY, &data.arrayOfPositionsZ,
                             &data.arrayOfLocalScaleX})
    for (float f : *floats)
      if (std::isnan(f)) return true;
  return std::isnan(data.CameraX);
}
}  // namespace

TEST_P(SaveFormatPeer, PeerReadsOurFileAsWritten) {
  const MyLevelData& record = GetParam().data;
  std::string path = dir.File("ours.dat");
  ASSERT_TRUE(record.WriteFile(path));
  auto run = Peer({"read", path});
  // With exceptions turned off, malformed output gives a discarded value, which the next assertion
  // reports along with the start of the text.
  auto json = nlohmann::ordered_json::parse(run.out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << run.out.substr(0, 200);
  auto read = MyLevelDataJson::FromJson(json);
  ASSERT_TRUE(read) << read.error();
  ExpectSameRecord(read.value(), record);
}

TEST_P(SaveFormatPeer, WeReadThePeersFileAsWritten) {
  const MyLevelData& record = GetParam().data;
  WriteText(dir.File("record.json"), MyLevelDataJson::ToJson(record).dump());
  Peer({"write", dir.File("record.json"), dir.File("peer.dat")});
  auto read = MyLevelData::ReadFile(dir.File("peer.dat"));
  ASSERT_TRUE(read) << read.error();
  ExpectSameRecord(read.value(), record);

  // Where the peer shares no string it writes what we write, byte for byte.
  auto peerBytes = AtomicFile::Read(dir.File("peer.dat"));
  ASSERT_TRUE(peerBytes);
  // A repeated name must make the bytes differ, which also shows that the reader above coped with
  // member references. Records with NaN but no repeat get no byte comparison.
  if (HasRepeatedString(record)) {
    EXPECT_NE(peerBytes.value(), record.Write()) << "the peer was expected to write member references";
  } else if (!HasNaN(record)) {
    EXPECT_EQ(peerBytes.value(), record.Write());
  }
}

INSTANTIATE_TEST_SUITE_P(MyLevelData, SaveFormatPeer, testing::ValuesIn(SaveRecordCases()), CaseName);
