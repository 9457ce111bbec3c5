// The ten-row high-score table.
#pragma once
#include <string>

// Fills HighScores with the default table.
void ResetHighScores();
// Enters a finished game's score under a name when it reaches a row (ties go above the
// older entry); answers whether it did.
bool InsertHighScore(const std::string& name, int score);
