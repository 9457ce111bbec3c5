// The ten-row high-score table.
#pragma once
#include <string>

// Fills HighScores with the default table.
void ResetHighScores();
// Gives row i (1 to 10) its default name and score.
void ResetHighScoreRow(int i);
// Enters a finished game's score under a name when it reaches a row (ties go above the
// older entry); answers whether it did.
bool InsertHighScore(const std::string& name, int score);
