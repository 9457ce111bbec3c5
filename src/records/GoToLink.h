// The link file "play.url", opened with the desktop's opener when it exists.
#pragma once
#include <string>

// Opens the web address of "play.url" (its URL= line, when that is http or https), or
// else the file itself; does nothing when there is no such file.
void OpenPlayUrl(void* wnd);
// The address of a link file's URL= line when it is an http or https address; else empty.
std::string LinkFileUrl(const std::string& fileText);
