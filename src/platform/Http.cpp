#include "platform/Http.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/Log.h"

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What a reply brought, kept within TIdHTTP::kMaxReplyBytes each for its head and its body:
// a callback that takes less than it was given makes libcurl end the transfer.
struct Received {
  std::string body, status;
  size_t headBytes = 0;
  bool tooLong = false;
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  Received& r = *static_cast<Received*>(user);
  const size_t n = size * count;
  if (n > TIdHTTP::kMaxReplyBytes - r.body.size()) {
    r.tooLong = true;
    return 0;
  }
  r.body.append(data, n);
  return n;
}

// Counts the head and keeps the last status line ("HTTP/1.1 404 Not Found") for the error
// message.
size_t CollectStatus(char* data, size_t size, size_t count, void* user) {
  Received& r = *static_cast<Received*>(user);
  const size_t n = size * count;
  if (n > TIdHTTP::kMaxReplyBytes - r.headBytes) {
    r.tooLong = true;
    return 0;
  }
  r.headBytes += n;
  const std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    r.status = line;
    while (!r.status.empty() && (r.status.back() == '\r' || r.status.back() == '\n')) r.status.pop_back();
  }
  return n;
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void Add(const std::string& h) {
    if (curl_slist* l = curl_slist_append(list, h.c_str())) list = l;
  }
};

}  // namespace

struct TIdHTTP::Impl {
  // One easy handle for the client's life: its cookie engine keeps what replies set and
  // sends it with later requests.
  CURL* curl = nullptr;
  ~Impl() {
    if (curl) curl_easy_cleanup(curl);
  }
};

TIdHTTP::TIdHTTP() : impl_(std::make_unique<Impl>()) {}
TIdHTTP::~TIdHTTP() = default;

std::string TIdHTTP::Get(const std::string& url, long limitMs) {
  PlatformLog().HttpRequests.push_back(url);
  PlatformLog().HttpTimeLimitsMs.push_back(limitMs);
  // libcurl reads a limit of 0 as no limit at all.
  if (limitMs <= 0) throw EIdHTTPError("The time limit for the request is used up.");
  GlobalInit();
  if (!impl_->curl) {
    impl_->curl = curl_easy_init();
    if (!impl_->curl) throw EIdHTTPError("The HTTP client could not be started.");
    curl_easy_setopt(impl_->curl, CURLOPT_COOKIEFILE, "");  // cookies in memory only
  }
  CURL* c = impl_->curl;

  Received got;
  char error[CURL_ERROR_SIZE] = {};
  HeaderList headers;
  headers.Add("Content-Type: " + ContentType);
  headers.Add("Accept: " + Accept);

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(c, CURLOPT_USERAGENT, UserAgent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // The game waits for the answer on its only thread; a bound keeps a silent server from
  // freezing it for ever.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limitMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A body announced above the cap is refused before it comes; one without a length is
  // cut off by CollectBody.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &got);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CollectStatus);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &got);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  const CURLcode rc = curl_easy_perform(c);
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  // The handle outlives this call: nothing may keep pointing at our locals.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

  if (got.tooLong || rc == CURLE_FILESIZE_EXCEEDED)
    throw EIdHTTPError("The reply is longer than " + std::to_string(kMaxReplyBytes / 1024) + " KiB.");
  if (rc != CURLE_OK) throw EIdHTTPError(error[0] ? std::string(error) : curl_easy_strerror(rc));
  if (code < 200 || code > 299)
    throw EIdHTTPError(got.status.empty() ? "HTTP status " + std::to_string(code) : got.status);
  return got.body;
}
