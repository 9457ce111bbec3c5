// The score report with its version handshake, and the world-score page.
#pragma once
#include <cstdint>
#include <string>

// The finished game's score that SendScoreOnline reports: set by the game-over yes button
// before the main menu's entry resets Score.
extern int32_t ReportScore;

// "http://" and the score server: the build's host name unless a test pointed it elsewhere.
std::string ScoreServerBase();
// Tests only: "127.0.0.1:PORT" replaces the build's host; an empty text restores it.
void SetScoreServerForTests(const std::string& hostAndPort);

// The fifth "|"-separated field of a handshake reply (the one starting "OK" is the first).
std::string HandshakeField(const std::string& reply);
// The report's text before encoding, padded with "0" to a multiple of 5 characters.
std::string ReportText(const std::string& name, int32_t score, const std::string& field,
                       const std::string& addInfo);
