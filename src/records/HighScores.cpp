#include "records/HighScores.h"

#include <climits>

#include "platform/Errors.h"
#include "shell/Form.h"

void ResetHighScores() {
  for (int i = 1; i <= 10; ++i) ResetHighScoreRow(i);
}

void ResetHighScoreRow(int i) {
  HighScores[i].Place = IntToStr(i);
  HighScores[i].Name = "Anonymous";
  HighScores[i].Score = IntToStr(1100 - 100 * i);
}

namespace {

// The game only ever stores decimal integers; anything else comes from a damaged settings
// file and ranks below every real score, so it never keeps a real score out.
long long RowScore(const THighScoreRow& row) {
  try {
    return StrToInt(row.Score);
  } catch (const EConvertError&) {
    return static_cast<long long>(INT_MIN) - 1;
  }
}

}  // namespace

bool InsertHighScore(const std::string& name, int score) {
  int row = 0;
  for (int i = 1; i <= 10; ++i) {
    if (RowScore(HighScores[i]) <= score) {
      row = i;
      break;
    }
  }
  if (row == 0) return false;
  // Rows below move down one; the old tenth drops out. Places stay where they are.
  for (int j = 9; j >= row; --j) {
    HighScores[j + 1].Name = HighScores[j].Name;
    HighScores[j + 1].Score = HighScores[j].Score;
  }
  HighScores[row].Name = name;
  HighScores[row].Score = IntToStr(score);
  return true;
}
