// A small HTTP server on 127.0.0.1 for tests of the HTTP client and of what the game sends.
//
//   LoopbackHttpServer server;                         // listens on an ephemeral port at once
//   server.Push({200, "OK", {{"Set-Cookie", "s=1"}}, "OK|a|b"});   // reply to the 1st request
//   server.Push(LoopbackHttpServer::Reply::Silent());  // the 2nd: read it, never answer
//   http.Get(server.Url("/cgi/version.pl?version"));
//   server.Requests()[0].Header("User-Agent");         // what the client sent
//
// Each accepted connection takes the next scripted reply (or DefaultReply once the script is
// used up) and serves one request on it:
//   Answer      reads the request, records it, sends status, headers and body, then closes
//               (every reply carries "Connection: close"; how the body's end is told is
//               the reply's Framing: "Content-Length" by default, or none and the close
//               ends it, or "Transfer-Encoding: chunked" in chunks of 4 KiB);
//   Silent      reads and records the request and never answers; the connection stays open
//               until the client gives up or the server stops;
//   CloseAtOnce closes the connection as soon as it is accepted, before reading anything
//               (nothing is recorded);
//   Flood       reads and records the request, sends the status line, the headers and a
//               body of filler with no length, without end: until the client hangs up or
//               64 MiB are sent, after which it holds the connection as Silent does;
//   FloodHead   the same with header lines of filler after the status line.
// A reply's DelayMs holds the answer (of any action) that long after the request was read.
// Bounded: one thread (a delay or a flood holds it); request heads above 64 KiB are cut off;
// at most 32 silent connections are held (older ones are closed); a client that sends
// nothing, or stops reading a flood, is given up after 5 s. The destructor stops the thread
// and closes every connection. Thread-safe.
#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
 public:
  enum class Action { Answer, Silent, CloseAtOnce, Flood, FloodHead };
  enum class Framing { Length, Close, Chunked };
  static constexpr std::size_t kFloodLimit = 64u << 20;
  struct Reply {
    int Status = 200;
    std::string Reason = "OK";
    std::vector<std::pair<std::string, std::string>> Headers;  // e.g. {"Location", "/x"}
    std::string Body;
    Action Do = Action::Answer;
    int DelayMs = 0;
    Framing Frame = Framing::Length;
    static Reply Silent() { return Reply{0, "", {}, "", Action::Silent}; }
    static Reply CloseAtOnce() { return Reply{0, "", {}, "", Action::CloseAtOnce}; }
    static Reply Flood() { return Reply{200, "OK", {}, "", Action::Flood}; }
    static Reply FloodHead() { return Reply{200, "OK", {}, "", Action::FloodHead}; }
    // This reply, sent `ms` milliseconds after the request was read.
    Reply Late(int ms) const {
      Reply r = *this;
      r.DelayMs = ms;
      return r;
    }
    // This reply with its body's end told the way `frame` says.
    Reply Framed(Framing frame) const {
      Reply r = *this;
      r.Frame = frame;
      return r;
    }
  };
  struct Request {
    std::string Line;                                          // "GET /path?query HTTP/1.1"
    std::string Method;                                        // "GET"
    std::string Target;                                        // "/path?query"
    std::vector<std::pair<std::string, std::string>> Headers;  // in the order received
    // The value of the first header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
  };

  LoopbackHttpServer();  // throws std::runtime_error when no socket can be bound
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `pathAndQuery` (which starts with "/").
  std::string Url(const std::string& pathAndQuery = "/") const;

  // Queues the reply for the next connection that has none yet.
  void Push(Reply reply);
  // The reply once the queue is empty (at start: 404 Not Found, empty body).
  void SetDefaultReply(Reply reply);

  std::vector<Request> Requests() const;  // a copy, in arrival order
  std::size_t RequestCount() const;
  std::size_t Connections() const;  // connections accepted so far
  std::size_t FloodBytes() const;   // bytes that Flood and FloodHead replies sent so far

 private:
  void run();
  void serve(int fd);
  Reply nextReply();
  void close_all();
  bool wait_stop(int ms);  // false when the server stops meanwhile
  void hold(int fd);       // keeps a connection open without answering
  void flood(int fd, const Reply& reply);

  int listen_ = -1;
  int wake_[2] = {-1, -1};  // the destructor writes here to stop the thread
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Reply> script_;
  Reply default_{404, "Not Found", {}, "", Action::Answer};
  std::vector<Request> requests_;
  std::size_t connections_ = 0;
  std::size_t flood_bytes_ = 0;
  std::deque<int> silent_;  // held connections (only the server thread touches them)
  std::thread thread_;
};
