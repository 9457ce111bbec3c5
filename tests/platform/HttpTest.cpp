// The HTTP client against a loopback server: bodies, errors, redirects, cookies, headers
// and the time limit.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "harness/LoopbackHttpServer.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace {

using Reply = LoopbackHttpServer::Reply;

// The server hands out pushed replies in the order they were queued, one for each request, so the
// first Get meets the 200 and the second the 204. A 204 counts as success and gives an empty
// string instead of an error.
TEST(Http, SuccessReplyGivesItsBody) {
  LoopbackHttpServer server;
  server.Push({200, "OK", {}, "OK|1|2|3|4|5"});
  server.Push({204, "No Content", {}, ""});
  TIdHTTP http;
  PlatformLog().Clear();
  const std::string url = server.Url("/cgi/version.pl?version&prg=Kelvaroon");
  EXPECT_EQ(http.Get(url), "OK|1|2|3|4|5");
  EXPECT_EQ(http.Get(server.Url("/empty")), "");
  // The log holds the full addresses in call order, scheme, host and port included, while the
  // server's Target below is just the path and query. The query must arrive unchanged, even its
  // first item, which has no value.
  EXPECT_EQ(PlatformLog().HttpRequests, (std::vector<std::string>{url, server.Url("/empty")}));
  ASSERT_EQ(server.RequestCount(), 2u);
  EXPECT_EQ(server.Requests()[0].Target, "/cgi/version.pl?version&prg=Kelvaroon");
}

TEST(Http, RequestCarriesTheClientsHeaders) {
  LoopbackHttpServer server;
  server.Push({200, "OK", {}, "x"});
  TIdHTTP http;
  http.Get(server.Url("/a"));
  ASSERT_EQ(server.RequestCount(), 1u);
  const auto r = server.Requests()[0];
  EXPECT_EQ(r.Line, "GET /a HTTP/1.1");
  EXPECT_EQ(r.Header("Content-Type"), "text/html");
  EXPECT_EQ(r.Header("Accept"), "text/html, */*");
  EXPECT_EQ(r.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  // The port belongs in Host because the loopback server does not listen on the default port 80.
  // It is read from the server at run time, so no fixed number can be expected here.
  EXPECT_EQ(r.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
  EXPECT_FALSE(r.HasHeader("Cookie"));
}

TEST(Http, StatusOutsideSuccessIsAnError) {
  LoopbackHttpServer server;
  // Success means 2xx and nothing else: 300 and 301 are errors too, here without any Location to
  // follow. The replies are queued in table order before the first call, so each turn of the loop
  // below meets its own status.
  const struct {
    int status;
    const char* reason;
  } cases[] = {{404, "Not Found"}, {500, "Internal Server Error"}, {300, "Multiple Choices"}, {301, "Moved"}};
  for (const auto& c : cases) server.Push({c.status, c.reason, {}, "body"});
  TIdHTTP http;
  for (const auto& c : cases) {
    try {
      http.Get(server.Url("/x"));
      ADD_FAILURE() << "no error for " << c.status;
    } catch (const EIdHTTPError& e) {
      // The error text must hold the status number, for example "404", since that is how a failure
      // can be told from another kind in the message.
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.status)), std::string::npos) << e.what();
    }
  }
}

TEST(Http, RedirectIsNotFollowed) {
  LoopbackHttpServer target;
  // The redirect's target would answer any request with a 200, so a client that followed the 302
  // would return "followed" instead of throwing, and the connection count below would no longer be
  // zero.
  target.SetDefaultReply({200, "OK", {}, "followed"});
  LoopbackHttpServer server;
  server.Push({302, "Found", {{"Location", target.Url("/elsewhere")}}, ""});
  server.Push({307, "Temporary Redirect", {{"Location", "/local"}}, ""});
  TIdHTTP http;
  EXPECT_THROW(http.Get(server.Url("/start")), EIdHTTPError);
  EXPECT_THROW(http.Get(server.Url("/start")), EIdHTTPError);
  EXPECT_EQ(target.Connections(), 0u);
  EXPECT_EQ(server.RequestCount(), 2u);  // "/local" was never asked for
}

TEST(Http, CookieFromOneReplyGoesWithTheNext) {
  LoopbackHttpServer server;
  server.Push({200, "OK", {{"Set-Cookie", "session=abc123; Path=/"}}, "OK"});
  server.Push({200, "OK", {}, "done"});
  TIdHTTP http;
  http.Get(server.Url("/cgi/version.pl?version"));
  http.Get(server.Url("/cgi/version.pl?hs"));
  ASSERT_EQ(server.RequestCount(), 2u);
  // Just the name and value go back to the server; the Path attribute steers where the cookie is
  // sent and is not part of the header.
  EXPECT_EQ(server.Requests()[1].Header("Cookie"), "session=abc123");

  // Another client starts with no cookies.
  server.Push({200, "OK", {}, ""});
  TIdHTTP other;
  other.Get(server.Url("/"));
  EXPECT_FALSE(server.Requests()[2].HasHeader("Cookie"));
}

// The cookie has to be stored before the status turns into an exception. It names no Path, so its
// default path comes from the request "/a" and is "/", which covers "/b" as well.
TEST(Http, CookieSetByAFailedReplyIsKeptToo) {
  LoopbackHttpServer server;
  server.Push({404, "Not Found", {{"Set-Cookie", "id=7"}}, ""});
  server.Push({200, "OK", {}, ""});
  TIdHTTP http;
  EXPECT_THROW(http.Get(server.Url("/a")), EIdHTTPError);
  http.Get(server.Url("/b"));
  EXPECT_EQ(server.Requests()[1].Header("Cookie"), "id=7");
}

TEST(Http, SilentServerEndsWithinTheTimeLimit) {
  LoopbackHttpServer server;
  server.Push(Reply::Silent());
  server.Push({200, "OK", {}, "after"});
  TIdHTTP http;
  http.TimeoutMs = 1000;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(http.Get(server.Url("/hang")), EIdHTTPError);
  const auto took = std::chrono::steady_clock::now() - start;
  // Generous bound: this checks that the call ends, not how fast.
  EXPECT_LT(took, std::chrono::seconds(10));
  // A timed-out request is not retried. A second attempt would show in this count and would also
  // use up the queued "after" reply that the next Get expects.
  EXPECT_EQ(server.RequestCount(), 1u);
  // The client is still usable afterwards.
  EXPECT_EQ(http.Get(server.Url("/next")), "after");
}

TEST(Http, EachRequestGetsTheTimeLimitItIsHanded) {
  LoopbackHttpServer server;
  server.Push(Reply::Silent());
  server.SetDefaultReply({200, "OK", {}, "x"});
  TIdHTTP http;
  http.TimeoutMs = 60000;
  PlatformLog().Clear();
  const auto start = std::chrono::steady_clock::now();
  // The second argument replaces TimeoutMs for this one call and leaves the member alone: the
  // later Get without it is logged with 60000 again.
  EXPECT_THROW(http.Get(server.Url("/hang"), 300), EIdHTTPError);
  // Generous bound: the 300 ms share ended it, not the client's minute.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // A share that is used up fails at once, without connecting.
  for (long none : {0L, -40L}) EXPECT_THROW(http.Get(server.Url("/late"), none), EIdHTTPError) << none;
  // The one connection is the hanging request; neither call with a limit of 0 or -40 reached the
  // server.
  EXPECT_EQ(server.Connections(), 1u);
  EXPECT_EQ(http.Get(server.Url("/whole")), "x");
  // A TimeoutMs of 0 does not mean unlimited: the request runs with 15000 ms, the last entry in
  // the log below. An explicit 0 as argument is different and fails at once.
  http.TimeoutMs = 0;
  EXPECT_EQ(http.Get(server.Url("/default")), "x");
  // Limits are logged as handed over, even for the calls that fail before connecting, so five
  // calls leave five limits and five addresses.
  EXPECT_EQ(PlatformLog().HttpTimeLimitsMs, (std::vector<long>{300, 0, -40, 60000, 15000}));
  EXPECT_EQ(PlatformLog().HttpRequests.size(), 5u);
}

TEST(Http, AReplyAboveTheCapIsAFailedRequest) {
  const size_t cap = TIdHTTP::kMaxReplyBytes;
  ASSERT_EQ(cap, 64u * 1024);
  using Framing = LoopbackHttpServer::Framing;
  // How the body's end is marked decides when its size is known: a length tells it up front, the
  // other two only while reading. The cap has to hold for all three.
  const std::pair<const char*, Framing> framings[] = {
      {"with its length", Framing::Length},
      {"without a length, ended by the close", Framing::Close},
      {"chunked", Framing::Chunked},
  };
  for (const auto& [what, framing] : framings) {
    SCOPED_TRACE(what);
    for (const size_t size : {cap - 1, cap}) {
      LoopbackHttpServer server;
      server.Push(Reply{200, "OK", {}, std::string(size, 'a')}.Framed(framing));
      TIdHTTP http;
      EXPECT_EQ(http.Get(server.Url("/")).size(), size) << "a reply up to the cap is whole";
    }
  }
  struct Case {
    const char* what;
    Reply reply;
  };
  // The opening text has 11 characters, so with cap - 10 letters the body is cap + 1 bytes, 65537.
  // It starts like a valid answer, so a client that cut it at the cap would return something
  // believable instead of failing.
  const Reply justAbove{200, "OK", {}, "OK|1|2|3|4|" + std::string(cap - 10, 'a')};
  const Case cases[] = {
      {"one byte above, with its length", justAbove},
      {"one byte above, without a length, ended by the close", justAbove.Framed(Framing::Close)},
      {"one byte above, chunked", justAbove.Framed(Framing::Chunked)},
      {"without a length and without end", Reply::Flood()},
      {"a head without end", Reply::FloodHead()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackHttpServer server;
    server.Push(c.reply);
    TIdHTTP http;
    // The limit lies above the 10 second bound checked below, so a flood ended by the timeout
    // instead of the cap fails the test.
    http.TimeoutMs = 20000;
    const auto start = std::chrono::steady_clock::now();
    try {
      http.Get(server.Url("/cgi/version.pl?version&prg=Kelvaroon"));
      ADD_FAILURE() << "no error";
    } catch (const EIdHTTPError& e) {
      EXPECT_NE(std::string(e.what()).find("longer than 64 KiB"), std::string::npos) << e.what();
    }
    // Ended by the cap, long before the time limit; the client stopped reading long before
    // the server's end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The server may have sent more than the cap, as socket buffers take bytes the client never
    // reads, hence a loose bound instead of the cap itself.
    EXPECT_LT(server.FloodBytes(), LoopbackHttpServer::kFloodLimit / 4);
  }
}

TEST(Http, ConnectionClosedOrRefusedIsAnError) {
  TIdHTTP http;
  http.TimeoutMs = 5000;
  {
    LoopbackHttpServer server;
    server.Push(Reply::CloseAtOnce());
    EXPECT_THROW(http.Get(server.Url("/")), EIdHTTPError);
  }
  // A port that nobody listens on: bind one, note it, close it.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
  // then reads back which it was.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(fd);
  EXPECT_THROW(http.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"), EIdHTTPError);
}

TEST(Http, ProxyFromTheEnvironmentIsIgnored) {
  LoopbackHttpServer server;
  server.Push({200, "OK", {}, "direct"});
  // A proxy nobody listens on: a client that used it would fail.
  ::setenv("http_proxy", "http://127.0.0.1:9", 1);
  ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
  TIdHTTP http;
  http.TimeoutMs = 5000;
  std::string body;
  // The body is compared only after both variables are unset, and a throw is caught here, so a
  // failure cannot leave the proxy settings behind for later tests in this process.
  EXPECT_NO_THROW(body = http.Get(server.Url("/")));
  ::unsetenv("http_proxy");
  ::unsetenv("ALL_PROXY");
  EXPECT_EQ(body, "direct");
}

TEST(Http, OnlyHttpAndHttpsAddresses) {
  TIdHTTP http;
  // The file address names a file that usually exists, so a client that allowed the scheme would
  // return its contents instead of throwing. The last entry has no scheme at all.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not an address"})
    EXPECT_THROW(http.Get(url), EIdHTTPError) << url;
}

}  // namespace
