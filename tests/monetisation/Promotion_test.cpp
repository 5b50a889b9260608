/*
 * Runs the cross promotion from its three web requests to the banner, against an HTTP server
 * started by the test. Serve starts the server and points the service settings at it, Fetch plays
 * the scene that makes the requests, and Show loads the banner's scene, in that order; what was
 * fetched carries over from one scene to the next. The banner then either slides in and stops
 * time, or stays parked while an interstitial is asked for and one log line gives the reason.
 * Later tests follow its buttons, the parental gate and the menu's successive visits.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "monetisation/GameManager.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "monetisation/LoadImage.h"
#include "monetisation/MonetisationTest.h"
#include "monetisation/ShowImage.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/ServiceSettings.h"
#include "platform/net/TestPicture.h"
#include "platform/net/WebRequest.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"

namespace {
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;
using Answer = LocalHttpServer::Answer;

constexpr const char* kPicture = "Promotion banner/Promo picture";
constexpr const char* kOtherGame = "https://store.example/store/apps/details?id=com.example.farm";
// Stands for this game's page on the store's web site (application.storeWebsite) in a link answer.
constexpr const char* kOwnWebPage = "this game's web page";
constexpr float kParkedX = -11112.95f;
// Width and height differ, so a mix-up of the two would show in the size and pixel checks.
constexpr int kPictureWidth = 26, kPictureHeight = 13;

std::vector<std::uint8_t> PromotionPixels() {
  // Opaque pixels whose colours depend on the position, so that a flipped picture would not
  // compare equal: (1, 0) is 9, 10, 11 and (0, 1) is 3, 4, 5.
  return TestPixels(kPictureWidth, kPictureHeight, [](int x, int y, int c) { return c == 3 ? 255 : 9 * x + 3 * y + c; });
}

Answer Text(std::string body, int status = 200, std::string headers = "") {
  Answer answer;
  answer.body = std::move(body);
  answer.status = status;
  answer.headers = std::move(headers);
  return answer;
}
Answer Picture() { return Text(PngOf(PromotionPixels(), kPictureWidth, kPictureHeight)); }
Answer Late(Answer answer) {
  // Longer than the ten frames the test waits, yet shorter than the 10 s request limit: the case
  // is about an answer still on its way, not one timed out.
  answer.delay = 5s;
  return answer;
}

// What the promotion server answers to the three requests.
struct Server {
  const char* name;
  Answer status = Text("true");
  Answer link = Text(kOtherGame);
  Answer picture = Picture();
  std::string why;  // the reason the banner is not shown; empty when it is
};

const Server kAllThreeArrive{"AllThreeArrive", Text("true"), Text(kOtherGame), Picture(), ""};

class Promotion : public MonetisationTest {
 protected:
  void SetUp() override {
    MonetisationTest::SetUp();
    WebRequest::Limits limits;
    limits.totalTimeout = 10s;
    // This is 65536 bytes: the 102400-byte answers in the table go over it.
    limits.maxAnswerBytes = 64 * 1024;
    WebRequest::SetLimits(limits);
  }

  void Serve(const Server& answers) {
    nlohmann::json services = nlohmann::json::parse(std::ifstream(ServiceSettings::DefaultPath()));
    Answer link = answers.link;
    // The marker is swapped for an address built from the settings, so the own-page case follows
    // the identifier and store site configured there.
    if (link.body == kOwnWebPage)
      link.body = services["application"]["storeWebsite"].get<std::string>() + "/store/apps/details?id=" +
                  services["application"]["identifier"].get<std::string>();
    // Created before the settings are written, because they need its URL. The fixture owns it, so
    // it goes on answering through later scene loads.
    server = std::make_unique<LocalHttpServer>(std::map<std::string, Answer>{
        {LoadImage::kStatusPath, answers.status},
        {LoadImage::kLinkPath, link},
        {LoadImage::kPicturePath, answers.picture},
    });
    // The shipped settings, with the promotion server on this test's port.
    services["promotion"]["server"] = server->Url("/");
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // Load reads it.
    std::ofstream(settings) << services.dump();
    ASSERT_TRUE(ServiceSettings::Load(settings));
  }
  // The menu's fetch, stepped until its three requests have ended (or `frames` frames, when the
  // server is slow on purpose).
  void Fetch(int frames = -1) {
    ASSERT_TRUE(harness.Load(Fixture("Promotion fetch")));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
      harness.Step();
      // Frame 0 does not end the wait even with nothing running, as the fetch may not have started
      // its routines yet. A fixed frame count ignores the routines and runs to its end.
      if (frames < 0 && frame > 0 && Routines::Count() == 0) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the fetch never ended";
      // Frames are stepped as fast as the loop runs, but the requests take real time; the pause
      // lets the server make progress between frames.
      std::this_thread::sleep_for(2ms);
    }
  }
  // The banner's scene, started and stepped past its slide.
  void Show() {
    ASSERT_TRUE(harness.Load(Fixture("Promotion")));
    harness.Step(Frames(1.0f));
  }
  float PictureX() { return Find(kPicture)->transform.localPosition().x; }
  Image* Dimmer() { return Find("Promotion banner/Dimmer")->GetComponent<Image>().get(); }

  std::string settings = data.File("services.json");
  std::unique_ptr<LocalHttpServer> server;
};

class PromotionAnswers : public Promotion, public ::testing::WithParamInterface<Server> {};

TEST_P(PromotionAnswers, ShowTheBannerOrFallBackToAnInterstitialWithOneLine) {
  const Server& answers = GetParam();
  Serve(answers);
  // Waiting for the routines to end would let the late status arrive, and the case would no longer
  // be slow.
  const bool slow = answers.status.delay > 0s;
  Fetch(slow ? 10 : -1);
  Show();

  if (answers.why.empty()) {
    const Image* picture = Find(kPicture)->GetComponent<Image>().get();
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->pixelSize, Vector2(kPictureWidth, kPictureHeight));
    EXPECT_EQ(picture->sprite->pivot, Vector2(0, 0));
    EXPECT_EQ(*picture->sprite->pixels, PromotionPixels());
    EXPECT_FLOAT_EQ(PictureX(), 0);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Dimmer()->raycastTarget);
    // The picture and the link arrive in either order; the banner is seen last.
    EXPECT_THAT(analytics->ids(),
                UnorderedElementsAre("Image is Loaded:Image is Loaded:1",
                                     std::string("The Game Link is :") + kOtherGame + ":1",
                                     "The People Who see Ad:Dialog Appearance:1"));
    EXPECT_EQ(analytics->ids().back(), "The People Who see Ad:Dialog Appearance:1");
    EXPECT_THAT(facade->calls(), IsEmpty());
    EXPECT_TRUE(Debug::Contains(std::string("The Game Link is") + kOtherGame));
    EXPECT_EQ(LogCount("Cross promotion not shown"), 0);
    return;
  }
  EXPECT_FLOAT_EQ(PictureX(), kParkedX);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Dimmer()->raycastTarget);
  EXPECT_THAT(facade->calls(), ElementsAre("ShowInterstitial(FacebookAudienceNetwork, default)"));
  EXPECT_THAT(analytics->ids(), Contains("Ad is not come:Ad is not come:1"));
  EXPECT_THAT(analytics->ids(), Not(Contains("The People Who see Ad:Dialog Appearance:1")));
  EXPECT_EQ(LogCount("Cross promotion not shown: " + answers.why + "; an interstitial instead"), 1);
  // The full line is counted once and so is its beginning, which rules out a second line with
  // another reason.
  EXPECT_EQ(LogCount("Cross promotion not shown"), 1);
}

Answer Redirect(const std::string& to) { return Text("", 302, "Location: " + to + "\r\n"); }

// Each row after the first spoils one of the three answers and leaves the other two working, so
// the reason comes from that one. The status has to be exactly "true": "True" and "true" with a
// newline are refused, and a failed status request is reported as an empty status. PictureTooWide
// holds 4097 x 4 = 16388 bytes of pixels, well under the 65536 allowed, so it is refused for its
// width and not for its byte count.
INSTANTIATE_TEST_SUITE_P(
    Server, PromotionAnswers,
    ::testing::Values(
        kAllThreeArrive,
        Server{"StatusTrueCapitalised", Text("True"), Text(kOtherGame), Picture(), "the promotion is not on (status \"True\")"},
        Server{"StatusTrueWithANewline", Text("true\n"), Text(kOtherGame), Picture(),
               "the promotion is not on (status \"true\\x0a\")"},
        Server{"StatusNotFound", Text("true", 404), Text(kOtherGame), Picture(), "the promotion is not on (status \"\")"},
        Server{"StatusTooSlow", Late(Text("true")), Text(kOtherGame), Picture(), "the promotion is not on (status \"\")"},
        Server{"StatusHuge", Text(std::string(100 * 1024, 't')), Text(kOtherGame), Picture(),
               "the promotion is not on (status \"\")"},
        Server{"LinkNotFound", Text("true"), Text("", 404), Picture(), "no link has arrived"},
        Server{"LinkRedirectsToAFile", Text("true"), Redirect("file:///etc/hostname"), Picture(), "no link has arrived"},
        Server{"LinkIsThisGamesStorePage", Text("true"),
               Text(kOwnWebPage), Picture(),
               "the link is this game's own page"},
        Server{"LinkIsThisGamesStoreApplicationPage", Text("true"), Text("market://details?id=com.playtown.game"),
               Picture(), "the link is this game's own page"},
        Server{"LinkOfAnotherScheme", Text("true"), Text("javascript:alert(1)"), Picture(),
               "the link is a URL with scheme 'javascript'"},
        Server{"PictureBroken", Text("true"), Text(kOtherGame), Text("\x89PNG but not really"), "no picture has arrived"},
        Server{"PictureNotFound", Text("true"), Text(kOtherGame), Text("", 404), "no picture has arrived"},
        Server{"PictureHuge", Text("true"), Text(kOtherGame), Text(std::string(100 * 1024, 'p')), "no picture has arrived"},
        Server{"PictureTooWide", Text("true"), Text(kOtherGame),
               Text(PngOf(TestPixels(4097, 1, [](int, int, int) { return 200; }), 4097, 1)), "no picture has arrived"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Promotion, TheBannerShowsThePictureInsideItsFrame) {
  OffscreenRenderer offscreen(1280, 720);
  ASSERT_TRUE(offscreen.ok());
  const Color orange{1, 0.5f, 0, 1};
  Server answers = kAllThreeArrive;
  // A plain orange: 255, 128, 0 is read back as about 1, 0.502, 0, and the 0.02 tolerance covers
  // the difference from 0.5.
  answers.picture = Text(PngOf(TestPixels(40, 20, [](int, int, int c) { return c == 0 || c == 3 ? 255 : c == 1 ? 128 : 0; }), 40, 20));
  Serve(answers);
  Fetch();
  Show();
  offscreen.Draw();
  // The centre of the 1280 x 720 screen and a point towards each of two opposite corners, to show
  // that the picture fills its frame.
  for (auto [x, y] : {std::pair{640, 360}, std::pair{230, 160}, std::pair{1050, 560}}) {
    const Color c = offscreen.PixelAt(x, y);
    EXPECT_NEAR(c.r, orange.r, 0.02f) << x << ", " << y;
    EXPECT_NEAR(c.g, orange.g, 0.02f) << x << ", " << y;
    EXPECT_NEAR(c.b, orange.b, 0.02f) << x << ", " << y;
  }
  // The picture's own blue is 0, so a value above 0.5 cannot come from it.
  const Color frame = offscreen.PixelAt(180, 400);
  EXPECT_GT(frame.b, 0.5f) << "the blue frame covers the picture's edge";
}

TEST_F(Promotion, OfflineAsksTheServerNothingAndFallsBack) {
  Serve(kAllThreeArrive);
  // The server is running with three good answers, so only the missing network can explain zero
  // requests and the fallback.
  Reachability::SetOverride(NetworkReachability::NotReachable);
  Fetch();
  Show();
  EXPECT_EQ(server->requestCount(), 0);
  EXPECT_THAT(facade->calls(), ElementsAre("ShowInterstitial(FacebookAudienceNetwork, default)"));
  EXPECT_FLOAT_EQ(PictureX(), kParkedX);
}

TEST_F(Promotion, InstallRestoresTimeFirstAndOpensTheGameOnlyPastTheGate) {
  Serve(kAllThreeArrive);
  Fetch();
  Show();
  // Time must be stopped beforehand, otherwise the time scale of 1 checked after the tap would
  // prove nothing.
  ASSERT_EQ(Time::timeScale, 0);
  Tap(kPicture + std::string("/Frame/Get"));
  EXPECT_EQ(analytics->events.back().id, "The People Who Press Install Button:Cross Button Press:1");
  // The recorder stores the time scale with each event, so 1 here means that time was restored
  // before the event was sent, not merely by the end of the tap.
  EXPECT_EQ(analytics->events.back().timeScale, 1);
  EXPECT_FALSE(Dimmer()->raycastTarget);
  EXPECT_THAT(opened, IsEmpty()) << "a grown-up answers first";
  AnswerGate(true);
  EXPECT_THAT(opened, ElementsAre(kOtherGame));
  harness.Step(Frames(1.0f));
  EXPECT_EQ(Find(kPicture)->transform.localPosition(), Vector3(kParkedX, -1.66f, 1));
  EXPECT_FLOAT_EQ(Dimmer()->color.a, 0);
}

TEST_F(Promotion, CloseRestoresTimeFirstAndOpensNothing) {
  Serve(kAllThreeArrive);
  Fetch();
  Show();
  Tap(kPicture + std::string("/Frame/Close"));
  EXPECT_EQ(analytics->events.back().id, "The People Who Press Cross Button:Cross Button Press:1");
  EXPECT_EQ(analytics->events.back().timeScale, 1);
  // Unlike Get, Close asks no question; the banner just leaves.
  EXPECT_FALSE(ParentalGate::instance->isAsking());
  harness.Step(Frames(1.0f));
  EXPECT_FLOAT_EQ(PictureX(), kParkedX);
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Promotion, AWrongAnswerAtTheGateOpensNothing) {
  Serve(kAllThreeArrive);
  Fetch();
  Show();
  Tap(kPicture + std::string("/Frame/Get"));
  AnswerGate(false);
  EXPECT_THAT(opened, IsEmpty());
}
// The menu as the placement notes lay it out: the promotion at the first return to the menu, the
// rate-us prompt at the second, nothing as the game opens and nothing after.
TEST_F(Promotion, TheMenuOffersTheBannerAtTheFirstReturnAndTheRatePromptAtTheSecond) {
  Serve(kAllThreeArrive);
  // Each call loads the menu scene again as one more visit, so the count of visits has to outlast
  // the scene.
  auto enterMenu = [&] {
    ASSERT_TRUE(harness.Load(Fixture("Menu")));
    harness.Step(Frames(1.0f));
  };
  auto promotionShown = [&] { return Find("First return/Promotion banner/Promo picture")->transform.localPosition().x == 0; };
  auto promptShown = [&] { return Find("Second return/Rate us prompt/Rate panel")->activeInHierarchy(); };

  ASSERT_TRUE(harness.Load(Fixture("Menu")));
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // At least one frame runs before the routines are counted. The loop gives the menu's own fetch
  // real time to finish, so that the first return has its picture ready.
  do {
    harness.Step();
    std::this_thread::sleep_for(2ms);
  } while (Routines::Count() > 0 && std::chrono::steady_clock::now() < deadline);
  EXPECT_FALSE(Find("First return")->activeSelf());
  EXPECT_FALSE(Find("Second return")->activeSelf());
  // Both calls belong to the first manager's start-up. There is no ShowInterstitial among them, so
  // the promotion's fallback has not run either.
  EXPECT_THAT(facade->calls(), ElementsAre("ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)",
                                           "LoadInterstitial(FacebookAudienceNetwork, default)"));

  enterMenu();
  EXPECT_TRUE(promotionShown());
  EXPECT_FALSE(Find("Second return")->activeSelf());
  // Leaving through Close sets time running again before the next visit.
  Tap("First return/Promotion banner/Promo picture/Frame/Close");

  enterMenu();
  EXPECT_FALSE(Find("First return")->activeSelf());
  EXPECT_TRUE(promptShown());
  Tap("Second return/Rate us prompt/Rate panel/Later");

  enterMenu();
  EXPECT_FALSE(Find("First return")->activeSelf());
  EXPECT_FALSE(Find("Second return")->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(facade->calls().size(), 2u) << "the later managers ask the networks nothing";
  EXPECT_THAT(opened, IsEmpty());
}
}  // namespace
