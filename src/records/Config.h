// "Config.cfg": options, profiles and high scores as encoded lines.
#pragma once

class TForm1;

// Writes the settings file from the form's values and the option globals. The new file
// is written beside the old one, in a temporary file the save has just made itself, and
// renamed over it only once it is complete; an I/O failure raises EInOutError and leaves the
// previous file whole. While a settings file that could not be read at start-up cannot be
// kept aside, a save writes nothing and raises nothing: that file stays as it is, and each
// save tries again to keep it first.
void SaveConfig(TForm1& form);
void SaveConfig();  // of Form1
// Reads "Config.cfg" (when it exists) over the current values. A file that cannot be read
// whole (unreadable, above 1 MiB, or a line that does not hold what the game writes there)
// is kept before any save can replace it: copied whole to "Config.cfg.damaged" (or
// ".damaged.2", ... beside earlier ones; an earlier copy of the same bytes is named instead),
// else moved there. Then EConvertError (damaged) or EInOutError (unreadable, too large) is
// raised with a message in plain words, one short sentence a line, that names the kept file;
// the values read before the damage stay, and of the profiles only those read whole.
// Out-of-range numbers are clamped into range.
void LoadConfig(TForm1& form);
void LoadConfig();  // into Form1
