// A blocking HTTP GET over libcurl with the settings the score report needs.
#pragma once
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
  // A bound on the whole request: a server that accepts and stays silent must not
  // freeze the game for ever.
  long TimeoutMs = 15000;
  // GET of an absolute http or https address; redirects are not followed, cookies set by a
  // reply are sent with later requests of this client. Returns the body of a 2xx reply and
  // raises EIdHTTPError for anything else (no connection, time-out, another status).
  std::string Get(const std::string& url);
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
