// "Config.cfg": options, profiles and high scores as encoded lines.
#pragma once

class TForm1;

// Writes the settings file from the form's values and the option globals. The new file
// is written beside the old one and renamed over it only once it is complete; an I/O
// failure raises EInOutError and leaves the previous file whole.
void SaveConfig(const TForm1& form);
void SaveConfig();  // of Form1
// Reads "Config.cfg" (when it exists) over the current values. A line that fails to
// convert raises EConvertError, an unreadable file EInOutError; the values read before
// that stay, and a copy of the file is kept as "Config.cfg.damaged" before any later save
// can write over it. Out-of-range numbers are clamped into range.
void LoadConfig(TForm1& form);
void LoadConfig();  // into Form1
