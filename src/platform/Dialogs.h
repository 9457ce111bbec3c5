// Message boxes: modal SDL boxes in a window, recorded (and not shown) when headless.
#pragma once
#include <string>

// An information box with one OK button, as the score report's "Can't connect to server!".
void MessageDlg(const std::string& text);
// The application's default error box for an error that ended a tick or click handler.
void ShowErrorBox(const std::string& text);
// A box with its own title (the image list's "Error!", the screen's "Error").
void ShowMessageBox(const std::string& title, const std::string& text);
