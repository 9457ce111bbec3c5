// A blocking HTTP GET over libcurl with the settings the score report needs.
#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

struct EIdHTTPError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TIdHTTP {
 public:
  TIdHTTP();
  ~TIdHTTP();
  std::string ContentType = "text/html";
  std::string Accept = "text/html, */*";
  std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  static constexpr long kDefaultTimeoutMs = 15000;
  // The client's time limit: a server that accepts and stays silent must not freeze the
  // game for ever. Get(url) gives one request all of it; a caller that makes several
  // requests within one limit hands each its share. 0 or less: the default.
  long TimeoutMs = kDefaultTimeoutMs;
  long TimeLimitMs() const { return TimeoutMs > 0 ? TimeoutMs : kDefaultTimeoutMs; }
  // A reply whose head (status line and headers) or body is longer than this is a failed
  // request: no real answer comes near it, and a server that sends without end must not
  // fill memory.
  static constexpr size_t kMaxReplyBytes = 64 * 1024;
  // GET of an absolute http or https address; redirects are not followed, cookies set by a
  // reply are sent with later requests of this client. Returns the body of a 2xx reply and
  // raises EIdHTTPError for anything else (no connection, time-out, another status, a reply
  // above kMaxReplyBytes).
  std::string Get(const std::string& url) { return Get(url, TimeLimitMs()); }
  // The same within `limitMs` milliseconds, the whole request from connecting to the last
  // byte; a limit of 0 or less fails at once, without connecting.
  std::string Get(const std::string& url, long limitMs);
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
