/*
 * Checks how a finished score is reported over HTTP: a handshake request first, then a report
 * whose text is encoded into the query string. The text helpers are tested alone, then a TForm1
 * without a window talks to a loopback server, and last the whole game is driven up to the Yes
 * button. Replies are queued before the call and handed out in order, so the first answers the
 * handshake and the second the report. Message boxes and request time limits are read back from
 * PlatformLog, a shared log that has to be cleared between cases.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "RecordsTestUtil.h"
#include "harness/Harness.h"
#include "harness/LoopbackHttpServer.h"
#include "platform/Log.h"
#include "records/Online.h"
#include "records/TextCodec.h"

namespace {

using Reply = LoopbackHttpServer::Reply;
const std::string kReportPrefix = "/cgi/version.pl?hs&prg=Kelvaroon&inf=";

TEST(ScoreReport, HandshakeField) {
  // The field is the text between the fourth and the fifth bar, so both bars must be there.
  // "OK|1|2|3|4|" yields "4", while "OK|1|2|3|4" lacks the closing bar and yields nothing, as does
  // any shorter reply.
  const std::pair<std::string, std::string> cases[] = {
      {"OK|a|b|c|d|e", "d"}, {"OK|1|2|3|4|", "4"}, {"OK|1|2|3|4", ""}, {"OK", ""}, {"", ""}, {"OK||||", ""},
  };
  for (const auto& [reply, field] : cases) EXPECT_EQ(HandshakeField(reply), field) << reply;
}

TEST(ScoreReport, TextIsPaddedToFiveWithZeros) {
  const std::string plain = ReportText("Ann", 1230, "17", "");
  const std::string head = "type=0|name=Ann|score=1230|key=";
  ASSERT_EQ(plain.substr(0, head.size()), head);
  // Only the length of the key is pinned, not its character: the tail is compared from one
  // position after the head.
  EXPECT_EQ(plain.substr(head.size() + 1), "|p=17|add=|z=") << "a one-character key";
  // The head has 31 characters, the key 1 and the tail 13, which makes 45. That is already a
  // multiple of five, so no zero is added.
  EXPECT_EQ(plain.size(), 45u);
  // Every five characters become eight in the encoding: 45 / 5 * 8 = 72.
  EXPECT_EQ(EncodeText(plain).size(), 72u);
  const std::string padded = ReportText("Ann", 1230, "17", "hi");
  EXPECT_EQ(padded.size(), 50u);
  // With "hi" the text is 47 long and grows to 50 by three zeros. Its last field mark "|z=" starts
  // at 47 - 3 = 44, so the tail from there is the mark and the padding.
  EXPECT_EQ(padded.substr(44), "|z=000");
  // What the player typed goes in unchanged; only the encoding carries it.
  EXPECT_NE(ReportText("a|b=c", -7, "", "&x=1").find("|name=a|b=c|score=-7|"), std::string::npos);
}

// A form without a window whose report goes to a loopback server.
class OnlineForm : public ::testing::Test {
 protected:
  // Runs before each test and rebuilds the globals, the log and the form, since the report takes
  // its name, text and score from globals. The short 700 ms limit keeps the cases with a silent
  // server quick. AddInfo holds a bar, "=" and "&" on purpose, the characters that would split the
  // report or the query if they went out unencoded.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ResetGlobals();
    PlatformLog().Clear();
    form = std::make_unique<TForm1>();
    form->IdHTTP1.TimeoutMs = 700;
    PlayerName = "Ann";
    AddInfo = "hi|=&x";
    ReportScore = 1230;
  }
  // The server address is global and would outlive the fixture, so the one set by Use is taken
  // back after each test.
  void TearDown() override { SetScoreServerForTests(""); }
  void Use(const LoopbackHttpServer& server) {
    SetScoreServerForTests("127.0.0.1:" + std::to_string(server.Port()));
  }
  // Counts the connection messages, but gives -1 as soon as a box with another text is in the log.
  // A check for 0 or 1 therefore also fails on an unexpected message.
  int Boxes() const {
    int n = 0;
    for (const auto& b : PlatformLog().Boxes) n += b.Text == "Can't connect to server!";
    return static_cast<int>(PlatformLog().Boxes.size()) == n ? n : -1;
  }
  std::unique_ptr<TForm1> form;
};

TEST_F(OnlineForm, HandshakeRepliesDecideTheReport) {
  struct Case {
    std::string reply;
    bool report;
    std::string field;
  };
  // Only a reply that begins with a capital "OK" lets the report go out; "ok", "Ok" and "O" do
  // not. A missing field is no reason to refuse: "OK" alone still reports, with an empty field.
  const Case cases[] = {
      {"OK|a|b|c|d|e", true, "d"}, {"OK|1|2|3|4|", true, "4"}, {"OK|1|2|3|4", true, ""}, {"OK", true, ""},
      {"ok|1|2|3|4|", false, ""},  {"Ok", false, ""},          {"", false, ""},          {"O", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reply '" + c.reply + "'");
    PlatformLog().Clear();
    LoopbackHttpServer server;
    Use(server);
    server.Push({200, "OK", {}, c.reply});
    // Queued in the refused cases too, so that a report sent by mistake would be answered and show
    // up in the request count.
    server.Push({200, "OK", {}, "thanks"});
    form->SendScoreOnline();
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/cgi/version.pl?version&prg=Kelvaroon");
    EXPECT_EQ(Boxes(), c.report ? 0 : 1);
    // Has to stop the test on a mismatch, because requests[1] is read below.
    ASSERT_EQ(requests.size(), c.report ? 2u : 1u);
    if (!c.report) continue;
    const std::string& target = requests[1].Target;
    ASSERT_EQ(target.rfind(kReportPrefix, 0), 0u);
    const std::string code = target.substr(kReportPrefix.size());
    // Every character after the prefix must come from the code alphabet, which shows that the "&"
    // and "=" in AddInfo never reach the query as they are.
    for (char ch : code) ASSERT_NE(std::string(CodeAlphabet).find(ch), std::string::npos) << target;
    EXPECT_EQ(DecodeText(code), ReportText("Ann", 1230, c.field, "hi|=&x"));
  }
}

TEST_F(OnlineForm, RequestsCarryTheClientsHeadersAndItsCookie) {
  LoopbackHttpServer server;
  Use(server);
  // The cookie comes with the handshake reply, so the report is the first request that can send it
  // back.
  server.Push({200, "OK", {{"Set-Cookie", "sid=42; Path=/"}}, "OK|1|2|3|4|"});
  server.Push({200, "OK", {}, ""});
  form->SendScoreOnline();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.Method, "GET");
    EXPECT_EQ(r.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.Header("Accept"), "text/html, */*");
    EXPECT_EQ(r.Header("Content-Type"), "text/html");
  }
  EXPECT_FALSE(requests[0].HasHeader("Cookie"));
  EXPECT_NE(requests[1].Header("Cookie").find("sid=42"), std::string::npos);
}

TEST_F(OnlineForm, AFailedHandshakeShowsOneMessageInBoundedTime) {
  int deadPort = 0;
  {
    // The server lives only inside this block. Its port is known to have been free for listening,
    // and nothing of this test listens there once the block ends.
    LoopbackHttpServer gone;
    deadPort = gone.Port();
  }
  struct Case {
    const char* what;
    Reply reply;
  };
  // A reply that would pass but is longer than any real one.
  const Reply tooLong{200, "OK", {}, "OK|1|2|3|4|" + std::string(64 * 1024, 'x')};
  // The redirect and the server error carry a body that would pass the handshake, so the status
  // alone has to refuse them. The oversized reply is 11 + 65536 = 65547 characters and comes in
  // three framings, because a limit that looked only at the announced length would miss the other
  // two.
  const Case cases[] = {
      {"silent", Reply::Silent()},
      {"closed at once", Reply::CloseAtOnce()},
      {"redirect", {302, "Found", {{"Location", "/elsewhere"}}, "OK|1|2|3|4|"}},
      {"server error", {500, "Internal Server Error", {}, "OK|1|2|3|4|"}},
      {"unreachable", {}},
      {"above 64 KiB", tooLong},
      {"above 64 KiB, without a length", tooLong.Framed(LoopbackHttpServer::Framing::Close)},
      {"above 64 KiB, chunked", tooLong.Framed(LoopbackHttpServer::Framing::Chunked)},
      {"without end", Reply::Flood()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformLog().Clear();
    LoopbackHttpServer server;
    // Any further request would get a passing "OK". A client that followed the redirect or tried
    // again would thus go on and be caught by the request count.
    server.SetDefaultReply({200, "OK", {}, "OK"});
    server.Push(c.reply);
    if (std::string(c.what) == "unreachable")
      SetScoreServerForTests("127.0.0.1:" + std::to_string(deadPort));
    else
      Use(server);
    const auto start = std::chrono::steady_clock::now();
    form->SendScoreOnline();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Boxes(), 1);
    // At most one rather than exactly one, since in the unreachable case this server is never
    // contacted.
    EXPECT_LE(server.RequestCount(), 1u) << "no report after a failed handshake";
  }
}

TEST_F(OnlineForm, AFailedReportIsSilent) {
  // The handshake passes each time and only the second reply fails. Two requests and no box mean
  // that the report was tried once and its failure was not shown.
  for (const Reply& second : {Reply::Silent(), Reply{500, "Internal Server Error", {}, ""}, Reply::Flood()}) {
    PlatformLog().Clear();
    LoopbackHttpServer server;
    Use(server);
    server.Push({200, "OK", {}, "OK|1|2|3|4|"});
    server.Push(second);
    form->SendScoreOnline();
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_TRUE(PlatformLog().Boxes.empty());
  }
}

// The game's own limit, on a form as the game makes it: the handshake may take the whole
// 15 s, and the report only what the handshake left of them.
TEST_F(OnlineForm, BothRequestsShareTheGamesOwnFifteenSeconds) {
  // Replaces the fixture's form, whose limit was cut to 700 ms, with one that still has the limit
  // the constructor gives it.
  form = std::make_unique<TForm1>();
  LoopbackHttpServer server;
  Use(server);
  server.Push(Reply{200, "OK", {}, "OK|1|2|3|4|"}.Late(1000));  // a slow server
  server.Push({200, "OK", {}, ""});
  form->SendScoreOnline();
  ASSERT_EQ(server.RequestCount(), 2u);
  const std::vector<long>& limits = PlatformLog().HttpTimeLimitsMs;
  ASSERT_EQ(limits.size(), 2u);
  EXPECT_EQ(limits[0], 15000);
  EXPECT_LE(limits[1], 14000) << "the report gets what the handshake left";
  // The handshake takes at least 1000 ms, which gives the upper bound of 14000. The lower bound
  // leaves 1500 ms for a slow test machine and still shows that the rest of the budget is passed
  // on.
  EXPECT_GE(limits[1], 12500);
  EXPECT_TRUE(PlatformLog().Boxes.empty());
}

TEST_F(OnlineForm, BothRequestsTogetherEndWithinTheBudget) {
  form->IdHTTP1.TimeoutMs = 2000;
  LoopbackHttpServer server;
  Use(server);
  server.Push(Reply{200, "OK", {}, "OK|1|2|3|4|"}.Late(1000));
  server.Push(Reply::Silent());
  const auto start = std::chrono::steady_clock::now();
  form->SendScoreOnline();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(server.RequestCount(), 2u);
  EXPECT_TRUE(PlatformLog().Boxes.empty());
  // 2 s in all, not 1 s of handshake plus 2 s of silence.
  EXPECT_LT(took, std::chrono::milliseconds(2600));
  ASSERT_EQ(PlatformLog().HttpTimeLimitsMs.size(), 2u);
  // The limit of the second request is checked as well as the time taken: 2000 ms less the 1000 ms
  // the handshake waited.
  EXPECT_LE(PlatformLog().HttpTimeLimitsMs[1], 1000);
}

TEST(OnlineReport, TheYesButtonReportsTheFinishedScoreAfterTheMainMenu) {
  LoopbackHttpServer server;
  SetScoreServerForTests("127.0.0.1:" + std::to_string(server.Port()));
  server.Push({200, "OK", {}, "OK|1|2|3|77|"});
  server.Push({200, "OK", {}, ""});
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  THarness h(o);
  kvrec::EndLogo(h.Form());
  AddInfo = "";
  kvrec::FakeGameOver(h.Form(), 50);
  h.Form().GameOverYesClick();
  // Taken back before the assertions, because a failing ASSERT leaves the test at once and there
  // is no TearDown here.
  SetScoreServerForTests("");
  EXPECT_EQ(GameState, gsMainMenu) << "50 reaches no row";
  EXPECT_EQ(Score, 0);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Score is already 0 at this point, yet the report carries 50, so the score must have been kept
  // apart before the game was reset.
  EXPECT_EQ(DecodeText(requests[1].Target.substr(kReportPrefix.size())), ReportText("Ann", 50, "77", ""));
  ASSERT_NE(h.Form().MenuLights[0], nullptr) << "the lights follow the report";
}

TEST(OnlineReport, AfterARealGameTheYesButtonReports) {
  LoopbackHttpServer server;
  SetScoreServerForTests("127.0.0.1:" + std::to_string(server.Port()));
  server.Push({200, "OK", {}, "OK|1|2|3|9|"});
  server.Push({200, "OK", {}, ""});
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  o.DataDir = THarness::GameDataDir();
  THarness h(o);
  kvrec::EndLogo(h.Form());
  // The harness is advanced through the callback, so the helper can play the game to its end
  // without knowing THarness.
  ASSERT_TRUE(kvrec::LoseAGame(h.Form(), 1000, [&h](int n) { h.Tick(n); }));
  // Shortened only for the click below, which sends both requests before it returns.
  h.Form().IdHTTP1.TimeoutMs = 2000;
  ASSERT_TRUE(h.ClickButton(0));  // "b_yes1"
  SetScoreServerForTests("");
  // A score of 1000 enters the table and leads to the high scores, unlike the 50 of the test
  // above, which ends in the main menu.
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_EQ(HighScores[1].Name, "Ann");
  EXPECT_EQ(HighScores[2].Score, "1000");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(DecodeText(requests[1].Target.substr(kReportPrefix.size())), ReportText("Ann", 1000, "9", ""));
  EXPECT_TRUE(h.Log().Boxes.empty());
}

}  // namespace
