// The rules by which player profiles are created, chosen and deleted. They keep the
// profile invariants: slots from PlayerCount on hold an empty name and one group, and
// while there is a profile CurrentPlayer indexes one, with PlayerName and GroupsOpen its copies.
#pragma once
#include <functional>
#include <string>

class TForm1;

// The first profile, from a trimmed, non-empty name.
void CreateFirstProfile(TForm1& form, const std::string& name);
// A further profile, which becomes current; false (nothing changed) when all ten slots are
// taken. `store` runs once the profile is in (the page's save): should it raise, the
// profiles are put back as they were before the error goes on, so that trying again cannot
// add the same player twice.
bool AddProfile(TForm1& form, const std::string& name, const std::function<void()>& store = {});
// Makes the highlighted profile (SelectedPlayer) current.
void SelectProfile(TForm1& form);
// Deletes the highlighted profile, closes the gap and keeps the right player current.
void DeleteProfile(TForm1& form);
// The name without leading and trailing blanks (character 32 only).
std::string TrimBlanks(const std::string& text);
