// Message boxes: modal SDL boxes in a window, recorded (and not shown) when headless.
#pragma once
#include <string>

// The longest line a box shows: 64 characters of its font fit the 800-pixel window.
constexpr int kBoxLineLimit = 64;

// The text with every line longer than kBoxLineLimit characters broken: at its last space
// within the limit (the space dropped), else after its last '/' within it, else hard at
// the limit. Characters are UTF-8 code points; a break never splits one. Lines within the
// limit, and the "\n" between lines, are kept as they are.
std::string BoxLines(const std::string& text);

// Every box below shows (and records) its text as BoxLines gives it.
// An information box with one OK button, as the score report's "Can't connect to server!".
void MessageDlg(const std::string& text);
// The application's default error box for an error that ended a tick or click handler.
void ShowErrorBox(const std::string& text);
// A box with its own title (the image list's "Error!", the screen's "Error").
void ShowMessageBox(const std::string& title, const std::string& text);
