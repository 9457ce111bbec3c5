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
//               (every reply carries "Content-Length" and "Connection: close");
//   Silent      reads and records the request and never answers; the connection stays open
//               until the client gives up or the server stops;
//   CloseAtOnce closes the connection as soon as it is accepted, before reading anything
//               (nothing is recorded).
// Bounded: one thread; request heads above 64 KiB are cut off; at most 32 silent connections
// are held (older ones are closed); a client that sends nothing is given up after 5 s. The
// destructor stops the thread and closes every connection. Thread-safe.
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
  enum class Action { Answer, Silent, CloseAtOnce };
  struct Reply {
    int Status = 200;
    std::string Reason = "OK";
    std::vector<std::pair<std::string, std::string>> Headers;  // e.g. {"Location", "/x"}
    std::string Body;
    Action Do = Action::Answer;
    static Reply Silent() { return Reply{0, "", {}, "", Action::Silent}; }
    static Reply CloseAtOnce() { return Reply{0, "", {}, "", Action::CloseAtOnce}; }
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

 private:
  void run();
  void serve(int fd);
  Reply nextReply();
  void close_all();

  int listen_ = -1;
  int wake_[2] = {-1, -1};  // the destructor writes here to stop the thread
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Reply> script_;
  Reply default_{404, "Not Found", {}, "", Action::Answer};
  std::vector<Request> requests_;
  std::size_t connections_ = 0;
  std::deque<int> silent_;  // held connections (only the server thread touches them)
  std::thread thread_;
};
