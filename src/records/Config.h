// "Config.cfg": options, profiles and high scores as encoded lines.
#pragma once

class TForm1;

// Writes the settings file from the form's values and the option globals, as a whole new file
// put in the old one's place (ReplaceWhole, records/SafeFiles.h); an I/O failure raises
// EInOutError with a message that names the file or the folder in the way, and leaves the
// previous file whole. While a settings file that could not be read at start-up cannot be
// kept aside, a save writes nothing and raises nothing; each save tries again to keep what
// stands at the name then, and writes once it has.
void SaveConfig(TForm1& form);
void SaveConfig();  // of Form1
// Reads "Config.cfg" (when anything stands at that name) over the current values. A file that
// cannot be read whole (not a plain file, unreadable, above 1 MiB, or a line that does not
// hold what the game writes there) is kept before any save can replace it: copied whole to
// "Config.cfg.damaged" (or ".damaged.2", ... beside earlier ones; an earlier copy of the same
// bytes is named instead), else moved there. Then EConvertError (damaged) or EInOutError
// (not read) is raised with a message in plain words, one short sentence a line, that names
// the kept file. A damaged row of the score table costs that row alone, which takes its
// default name and score; any other damaged line ends the reading: the values read before it
// stay, and of the profiles only those read whole. Out-of-range numbers are clamped into range.
void LoadConfig(TForm1& form);
void LoadConfig();  // into Form1
