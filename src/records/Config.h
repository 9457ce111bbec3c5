// "Config.cfg": options, profiles and high scores as encoded lines.
#pragma once

class TForm1;

// Writes the settings file from the form's values and the option globals. The new file
// is written beside the old one and renamed over it only once it is complete; an I/O
// failure raises EInOutError and leaves the previous file whole. While a settings file that
// could not be read at start-up cannot be kept aside, every save fails the same way and
// that file stays as it is.
void SaveConfig(TForm1& form);
void SaveConfig();  // of Form1
// Reads "Config.cfg" (when it exists) over the current values. A file that cannot be read
// whole (unreadable, above 1 MiB, or a line that fails to convert) is kept before any save
// can replace it: copied whole to "Config.cfg.damaged" (or ".damaged.2", ... beside earlier
// ones), else moved there. Then EConvertError (damaged) or EInOutError (unreadable, too
// large) is raised with a message in plain words that names the kept file; the values read
// before the damage stay, and of the profiles only those read whole. Out-of-range numbers
// are clamped into range.
void LoadConfig(TForm1& form);
void LoadConfig();  // into Form1
