/*
 * Sends requests to a small HTTP server on this machine and checks what callers see: status, text,
 * picture, error text and kind of failure. Get and GetImage start a request, and its result is
 * delivered by a later WebRequest::PollCompleted, which PollUntilDone calls in a loop. The limits
 * set in SetUp are chosen against the server's answers, so that "/slow" runs out of time and the
 * two big ones exceed the size cap. The last test checks that a process reset abandons what is
 * still in flight.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/TestPicture.h"

namespace {
using namespace std::chrono_literals;

constexpr int kPictureWidth = 3;
constexpr int kPictureHeight = 2;

// The 24 byte values are all different, so swapped rows, columns or channels would show. The
// largest, pixel (2, 1) channel 3, is 40 * 5 + 30 = 230 and still fits a byte; a larger picture
// could wrap around.
std::vector<std::uint8_t> PicturePixels() {
  return TestPixels(kPictureWidth, kPictureHeight,
                    [](int x, int y, int channel) { return 40 * (y * kPictureWidth + x) + 10 * channel; });
}

std::string PictureAsPng() { return PngOf(PicturePixels(), kPictureWidth, kPictureHeight); }

// Polls the way the frame loop does until every request is done (or a generous deadline passes).
bool PollUntilDone(const std::vector<WebRequest>& requests) {
  // Well above the 1000 ms request limit of SetUp, so requests that are meant to time out finish
  // before this gives up.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    // Has to run before isDone is read, since a finished transfer is not reported until a poll
    // delivers it.
    WebRequest::PollCompleted();
    bool allDone = true;
    for (const WebRequest& request : requests) allDone = allDone && request.isDone();
    if (allDone) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

LocalHttpServer::Answer Answer(std::string body, int status = 200, std::string headers = "") {
  LocalHttpServer::Answer answer;
  answer.body = std::move(body);
  answer.status = status;
  answer.headers = std::move(headers);
  return answer;
}

// A chunked answer does not declare its length ahead, so the size cap has to act on the bytes as
// they arrive.
LocalHttpServer::Answer Streamed(std::string body) {
  LocalHttpServer::Answer answer = Answer(std::move(body));
  answer.chunked = true;
  return answer;
}

// The 5 s delay outlasts the 1000 ms limit of SetUp but not the 10 s limit that the reset test
// sets.
LocalHttpServer::Answer Late(std::string body) {
  LocalHttpServer::Answer answer = Answer(std::move(body));
  answer.delay = 5s;
  return answer;
}

WebRequest::Limits Limits(std::chrono::milliseconds totalTimeout, size_t maxAnswerBytes) {
  WebRequest::Limits limits;
  limits.totalTimeout = totalTimeout;
  limits.maxAnswerBytes = maxAnswerBytes;
  return limits;
}

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Debug::SetEcho(false);
    Debug::ClearLines();
    // The 1024 byte cap must stay below the 4096 bytes of the big answers and above the size of
    // the PNG, or the cases built on them change their meaning.
    WebRequest::SetLimits(Limits(1000ms, 1024));
  }
  void TearDown() override { ProcessState::ResetAll(); }

  // A new server is made for each test, as part of the fixture object. Paths not listed here are
  // answered with status 404 and "no such page", which the "/missing" cases rely on.
  LocalHttpServer server{{
      {"/status", Answer("true")},
      {"/moved", Answer("", 302, "Location: /status\r\n")},
      {"/to-file", Answer("", 302, "Location: file:///etc/hostname\r\n")},
      {"/slow", Late("late")},
      {"/big", Answer(std::string(4096, 'x'))},
      {"/big-streamed", Streamed(std::string(4096, 'x'))},
      {"/picture.png", Answer(PictureAsPng())},
  }};
};

// What a finished request should report. At most one of the three error flags is set in a case,
// since a failure is of one kind.
struct Expected {
  const char* name;
  std::string url;
  bool image = false;
  bool networkError = false;
  bool httpError = false;
  bool decodeError = false;
  // 0 when no answer came at all. A network error can still carry a status: 200 for an answer over
  // the cap, 302 for a refused redirect.
  long status = 200;
  // Kept when the server answers with an error status or the picture can't be decoded, but empty
  // after a network error.
  std::string body;
  std::string errorPart;  // empty: no error expected
};

TEST_F(WebRequestTest, ReportsAnswersAndFailuresAsCallersSeeThem) {
  const std::string cap = "answer larger than 1024 bytes";
  const std::vector<Expected> cases = {
      {"text", server.Url("/status"), false, false, false, false, 200, "true", ""},
      {"redirect followed", server.Url("/moved"), false, false, false, false, 200, "true", ""},
      {"not found", server.Url("/missing"), false, false, true, false, 404, "no such page", "404"},
      {"connection refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/", false, true,
       false, false, 0, "", "onnect"},
      {"time-out", server.Url("/slow"), false, true, false, false, 0, "", "timed out"},
      {"over the cap, declared", server.Url("/big"), false, true, false, false, 200, "", cap},
      {"over the cap, streamed", server.Url("/big-streamed"), false, true, false, false, 200, "", cap},
      {"redirect to a file", server.Url("/to-file"), false, true, false, false, 302, "", "file"},
      {"other scheme", "ftp://127.0.0.1/status", false, true, false, false, 0, "", "unsupported URL scheme 'ftp'"},
      {"no scheme", "/etc/hostname", false, true, false, false, 0, "", "unsupported URL scheme ''"},
      {"picture", server.Url("/picture.png"), true, false, false, false, 200, PictureAsPng(), ""},
      {"not a picture", server.Url("/status"), true, false, false, true, 200, "true", "decoded"},
      {"missing picture", server.Url("/missing"), true, false, true, false, 404, "no such page", "404"},
  };

  std::vector<WebRequest> requests;
  // Starts the requests together before waiting for any, so they overlap and the time-out is
  // waited for once. The order matches `cases`, which lets the loop below pair them by index.
  for (const Expected& expected : cases)
    requests.push_back(expected.image ? WebRequest::GetImage(expected.url) : WebRequest::Get(expected.url));
  // Holds even for the URLs whose scheme is unsupported: their failure too waits for a poll.
  for (const WebRequest& request : requests) EXPECT_FALSE(request.isDone()) << "delivered before a poll";
  ASSERT_TRUE(PollUntilDone(requests));

  for (size_t i = 0; i < cases.size(); ++i) {
    const Expected& expected = cases[i];
    const WebRequest& request = requests[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(request.isNetworkError(), expected.networkError);
    EXPECT_EQ(request.isHttpError(), expected.httpError);
    EXPECT_EQ(request.isDecodeError(), expected.decodeError);
    EXPECT_EQ(request.responseCode(), expected.status);
    EXPECT_EQ(request.text(), expected.body);
    if (expected.errorPart.empty()) {
      EXPECT_EQ(request.error(), "");
    } else {
      // A part of the message is enough: "onnect" matches with either a capital or a small first
      // letter.
      EXPECT_NE(request.error().find(expected.errorPart), std::string::npos) << request.error();
      EXPECT_TRUE(Debug::Contains("GET " + expected.url + " failed: " + request.error()));
    }
    // A picture is expected only if one was asked for and nothing went wrong, so a plain Get must
    // leave it null.
    const bool decoded = expected.image && expected.errorPart.empty();
    EXPECT_EQ(request.image() != nullptr, decoded);
    if (decoded) {
      EXPECT_EQ(request.image()->width, kPictureWidth);
      EXPECT_EQ(request.image()->height, kPictureHeight);
      EXPECT_EQ(request.image()->pixels, PicturePixels());
    }
  }
}

TEST_F(WebRequestTest, ResetDropsRequestsInFlight) {
  // With the 1000 ms limit of SetUp the slow request could end by itself; 10 s keeps it in flight
  // when the reset comes.
  WebRequest::SetLimits(Limits(10s, 1024));
  const WebRequest slow = WebRequest::Get(server.Url("/slow"));
  ProcessState::ResetAll();

  // Started after the reset, to show that dropping the old request leaves new ones working.
  const WebRequest next = WebRequest::Get(server.Url("/status"));
  ASSERT_TRUE(PollUntilDone({next}));
  EXPECT_EQ(next.text(), "true");
  EXPECT_FALSE(slow.isDone());
}
}  // namespace
