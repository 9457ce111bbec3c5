#include "records/Online.h"

#include <chrono>

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

#ifndef KV_SCORE_HOST
#define KV_SCORE_HOST "localhost"
#endif
#ifndef KV_REPORT_KEY
#define KV_REPORT_KEY "K"
#endif
static_assert(sizeof(KV_REPORT_KEY) == 2, "the report key is one character");

int32_t ReportScore = 0;

namespace {

std::string& ServerOverride() {
  static std::string host;
  return host;
}

const char* const kScript = "/cgi/version.pl";

}  // namespace

std::string ScoreServerBase() {
  const std::string& host = ServerOverride();
  return "http://" + (host.empty() ? std::string(KV_SCORE_HOST) : host);
}

void SetScoreServerForTests(const std::string& hostAndPort) { ServerOverride() = hostAndPort; }

std::string HandshakeField(const std::string& reply) {
  std::string rest = reply, field;
  for (int round = 0; round < 5; ++round) {
    const size_t bar = rest.find('|');
    if (bar == std::string::npos) {
      field.clear();
      continue;
    }
    field = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
  }
  return field;
}

std::string ReportText(const std::string& name, int32_t score, const std::string& field,
                       const std::string& addInfo) {
  std::string text = "type=0|name=" + name + "|score=" + IntToStr(score) +
                     "|key=" KV_REPORT_KEY "|p=" + field + "|add=" + addInfo + "|z=";
  while (text.size() % 5 != 0) text += '0';
  return text;
}

// The handshake and the report share one budget, the client's time limit: the report gets
// what the handshake left, and fails at once when nothing is left, so a slow server holds
// the game no longer than that in all. Any failure of either is swallowed here. What the
// player typed only ever travels encoded, so it cannot change the address.
void TForm1::SendScoreOnline() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const long budgetMs = IdHTTP1.TimeLimitMs();
  std::string reply;
  try {
    reply = IdHTTP1.Get(ScoreServerBase() + kScript + "?version&prg=Kelvaroon", budgetMs);
  } catch (const std::exception&) {
    reply.clear();
  }
  if (reply.compare(0, 2, "OK") != 0) {
    MessageDlg("Can't connect to server!");
    return;
  }
  const std::string code = EncodeText(ReportText(PlayerName, ReportScore, HandshakeField(reply), AddInfo));
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  try {
    IdHTTP1.Get(ScoreServerBase() + kScript + "?hs&prg=Kelvaroon&inf=" + code,
                budgetMs - static_cast<long>(spent.count()));
  } catch (const std::exception&) {
    // A report that fails is lost, silently.
  }
}

void TForm1::ViewWorldScoresClick() { OpenUrl(ScoreServerBase() + kScript + "?prg=Kelvaroon&show&type=0"); }

void TForm1::OpenUrl(const std::string& url) { ShellExecuteA(nullptr, "open", url, "", "", SW_SHOWNORMAL); }
