/*
 * Serves scripted HTTP answers to a local client from one thread, so that a test can decide what
 * each connection gets and look afterwards at what the client sent. The constructor binds and
 * listens before it starts the thread; run() then waits in poll for the stop pipe, a new client or
 * a held connection. serve() handles one client at a time: it takes the reply, reads and records
 * the head, waits out the delay, and then answers, holds or floods. mutex_ guards the script, the
 * records and the counters, which other threads may use; silent_ belongs to the server thread
 * until that is joined.
 */
#include "harness/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxSilent = 32;
// Bounds the reading of a whole request head, and in flood() each single wait for the client to
// take more.
constexpr int kReadTimeoutMs = 5000;

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Picks up after partial sends and gives up silently when the client is gone. MSG_NOSIGNAL turns a
// broken connection into an error result instead of a SIGPIPE, which would end the test program.
void SendAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Takes the head line by line. A missing final line end is accepted, so a head cut short by a
// stall or by kMaxHead still gives the lines that arrived. Header lines without a colon are
// skipped.
LoopbackHttpServer::Request Parse(const std::string& head) {
  LoopbackHttpServer::Request r;
  std::size_t pos = 0;
  bool first = true;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(pos, end - pos);
    pos = end + 2;
    if (first) {
      first = false;
      r.Line = line;
      const std::size_t a = line.find(' ');
      const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
      if (a != std::string::npos) {
        r.Method = line.substr(0, a);
        // For "GET /a?b HTTP/1.1" the blanks are at 3 and 8, so the target is the 4 characters
        // from 4 on, "/a?b". Without a second blank it is the rest of the line.
        r.Target = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
      }
      continue;
    }
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    r.Headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return r;
}

}  // namespace

std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
  for (const auto& [k, v] : Headers)
    if (EqualNoCase(k, name)) return v;
  return {};
}

bool LoopbackHttpServer::Request::HasHeader(const std::string& name) const {
  for (const auto& h : Headers)
    if (EqualNoCase(h.first, name)) return true;
  return false;
}

LoopbackHttpServer::LoopbackHttpServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_ < 0) throw std::runtime_error("LoopbackHttpServer: socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    ::close(listen_);
    throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Nothing reads this byte, so the pipe stays readable for each later poll that watches it, in
  // run(), serve(), wait_stop() and flood(). The join comes before close_all() because silent_ has
  // no lock.
  const char stop = 1;
  (void)!::write(wake_[1], &stop, 1);
  if (thread_.joinable()) thread_.join();
  close_all();
  ::close(listen_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

std::string LoopbackHttpServer::Url(const std::string& pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackHttpServer::Push(Reply reply) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(reply));
}

void LoopbackHttpServer::SetDefaultReply(Reply reply) {
  std::lock_guard lock(mutex_);
  default_ = std::move(reply);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::size_t LoopbackHttpServer::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

std::size_t LoopbackHttpServer::FloodBytes() const {
  std::lock_guard lock(mutex_);
  return flood_bytes_;
}

// Counts the connection and takes its reply in one locked step, before anything is read, so
// connections closed at once count too. The default reply is copied and stays for the next
// connection.
LoopbackHttpServer::Reply LoopbackHttpServer::nextReply() {
  std::lock_guard lock(mutex_);
  ++connections_;
  if (script_.empty()) return default_;
  Reply r = std::move(script_.front());
  script_.pop_front();
  return r;
}

void LoopbackHttpServer::close_all() {
  for (int fd : silent_) ::close(fd);
  silent_.clear();
}

void LoopbackHttpServer::run() {
  for (;;) {
    // Built anew each round, since silent_ may have changed. The first two places are fixed, the
    // stop pipe and the listening socket; held connections follow from index 2.
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
    for (int fd : silent_) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;
    // A held connection that the client closed (or sent more on) is let go.
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      char buf[512];
      const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, MSG_DONTWAIT);
      // Bytes that arrive are read and dropped while the connection stays held; end of stream or a
      // real error closes it. Without the read, poll would report the same bytes again at once.
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        ::close(fds[i].fd);
        std::erase(silent_, fds[i].fd);
      }
    }
    if (fds[1].revents & POLLIN) {
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) serve(fd);
    }
  }
}

void LoopbackHttpServer::serve(int fd) {
  const Reply reply = nextReply();
  if (reply.Do == Action::CloseAtOnce) {
    ::close(fd);
    return;
  }
  // Read the request head, giving up on a client that stalls or on the server stopping.
  std::string head;
  // One deadline covers the whole head, so a client that sends a byte now and then cannot stretch
  // the wait past 5 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) break;
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int rc = ::poll(p, 2, static_cast<int>(left));
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0 || p[1].revents) break;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    head.append(buf, static_cast<std::size_t>(n));
  }
  // The last recv can carry the head past the limit by up to 4095 bytes.
  if (head.size() > kMaxHead) head.resize(kMaxHead);
  const std::size_t end = head.find("\r\n\r\n");
  // Keeps the last header's line end and drops the blank line, along with any body bytes that came
  // in the same read.
  if (end != std::string::npos) head.resize(end + 2);
  if (!head.empty()) {
    // Recorded before the delay and the answer, so a test can see the request while its reply is
    // still held back. A connection that sent nothing leaves no record.
    std::lock_guard lock(mutex_);
    requests_.push_back(Parse(head));
  }

  if (reply.DelayMs > 0 && !wait_stop(reply.DelayMs)) {
    ::close(fd);
    return;
  }
  if (reply.Do == Action::Silent) {
    hold(fd);
    return;
  }
  if (reply.Do == Action::Flood || reply.Do == Action::FloodHead) {
    flood(fd, reply);
    return;
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.Status) + " " + reply.Reason + "\r\n";
  for (const auto& [k, v] : reply.Headers) out += k + ": " + v + "\r\n";
  if (reply.Frame == Framing::Length) out += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
  if (reply.Frame == Framing::Chunked) out += "Transfer-Encoding: chunked\r\n";
  out += "Connection: close\r\n\r\n";
  if (reply.Frame == Framing::Chunked) {
    constexpr std::size_t kChunk = 4096;
    // A body of 10000 bytes goes out as chunks of 4096, 4096 and 1808, their sizes written in
    // hexadecimal as 1000, 1000 and 710. An empty body has just the closing chunk of size 0.
    for (std::size_t at = 0; at < reply.Body.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, reply.Body.size() - at);
      char size[24];
      std::snprintf(size, sizeof size, "%zx\r\n", n);
      out += size + reply.Body.substr(at, n) + "\r\n";
    }
    out += "0\r\n\r\n";
  } else {
    out += reply.Body;
  }
  SendAll(fd, out);
  // Half-close and wait briefly for the client's end, so that closing never resets a reply
  // the client has not read yet.
  ::shutdown(fd, SHUT_WR);
  // At most 20 rounds of 50 ms, so a client that never closes costs about a second.
  for (int i = 0; i < 20; ++i) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[512];
    if (::recv(fd, buf, sizeof buf, 0) <= 0) break;
  }
  ::close(fd);
}

bool LoopbackHttpServer::wait_stop(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // Rounded up: the answer never comes before the delay is over.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return true;
    pollfd p{wake_[0], POLLIN, 0};
    const int rc = ::poll(&p, 1, static_cast<int>(left));
    if (rc < 0 && errno == EINTR) continue;
    // A readable pipe means stop; a poll error is answered the same way.
    if (rc != 0) return false;
  }
}

void LoopbackHttpServer::hold(int fd) {
  // The oldest connection makes room, which bounds the descriptors held open.
  if (silent_.size() >= kMaxSilent) {
    ::close(silent_.front());
    silent_.pop_front();
  }
  silent_.push_back(fd);
}

void LoopbackHttpServer::flood(int fd, const Reply& reply) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.Status) + " " + reply.Reason + "\r\n";
  for (const auto& [k, v] : reply.Headers) head += k + ": " + v + "\r\n";
  std::string filler;
  if (reply.Do == Action::FloodHead) {
    // The head has no blank line in this case, so the filler reads as further header lines, each
    // 1012 bytes long with its line end.
    for (int i = 0; i < 16; ++i) filler += "X-Filler: " + std::string(1000, 'x') + "\r\n";
  } else {
    head += "Connection: close\r\n\r\n";
    filler.assign(16 * 1024, 'x');
  }
  std::string out = head;
  std::size_t sent = 0, done = 0;
  while (sent < kFloodLimit) {
    // The filler starts again only once the whole piece is out, so a partial send never tears a
    // header line.
    if (done == out.size()) {
      out = filler;
      done = 0;
    }
    pollfd p[2] = {{fd, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
    const int rc = ::poll(p, 2, kReadTimeoutMs);
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0 || p[1].revents || !(p[0].revents & POLLOUT)) break;
    // MSG_DONTWAIT keeps the thread from blocking in send, where it would not notice the stop
    // pipe.
    const ssize_t n = ::send(fd, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) break;  // the client hung up
    done += static_cast<std::size_t>(n);
    sent += static_cast<std::size_t>(n);
    // Added after each send, so that FloodBytes() grows while the flood runs. The lock ends with
    // the round, before the next poll.
    std::lock_guard lock(mutex_);
    flood_bytes_ += static_cast<std::size_t>(n);
  }
  if (sent >= kFloodLimit)
    hold(fd);
  else
    ::close(fd);
}
