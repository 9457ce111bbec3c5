// The options page: full screen, music, sound volume and the free text.
#include "platform/ImageList.h"
#include "records/Config.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {

// Only the end is cut, and the caller's text is left alone: "a%b%%" gives "a%b", and a text of
// percent signs alone gives an empty one.
std::string WithoutTrailingPercent(std::string s) {
  while (!s.empty() && s.back() == '%') s.pop_back();
  return s;
}

// The toggles have only a normal picture: "b_on" or "b_off", in its pattern 1.
void ShowToggle(TForm1& f, TOmegaButton* toggle, bool on) {
  if (!toggle) return;
  // A picture that is not found leaves the toggle with no image and a size of 0 by 0.
  TImageListItem* item = f.OmegaImageList1.Find(on ? "b_on" : "b_off");
  toggle->SetStateImage(gsNormal, item);
  toggle->SetStatePattern(gsNormal, 1);
  // AddPageButton has built the toggle from "b_off" whatever the option's value, so the over
  // picture is dropped; otherwise a toggle that is on could still show the wrong one.
  toggle->SetStateImage(gsOver, nullptr);
  toggle->SetWidth(item ? item->TileWidth() : 0);
  toggle->SetHeight(item ? item->TileHeight() : 0);
}

// Cancel and Esc take back what the page changed, but not the sounds' volume: that keeps
// the page's last frame until the page opens again.
void RestoreOptions(TForm1& f) {
  FullScreenOption = AppliedFullScreen;
  SoundVolume = f.SavedVolume;
  // Compared before MusicOn is overwritten below. The music is touched only when the page really
  // changed the option, so an unchanged track is not started again.
  if (f.SavedMusicOn != MusicOn) {
    if (f.SavedMusicOn)
      f.PlayMusic("menumusic");
    else
      f.StopMusic("menumusic");
  }
  MusicOn = f.SavedMusicOn;
  AddInfo = f.SavedAddInfo;
}

}  // namespace

void TForm1::EnterOptions() {
  ClearReleased();
  GameState = gsOptions;
  BuildOptionsGui();
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_opt", "scrOptions", 255, true);
  // These copies are what RestoreOptions puts back. They are taken after BuildOptionsGui, which
  // has already cut trailing percent signs from AddInfo, so cancelling brings back the cut text.
  SavedVolume = SoundVolume;
  SavedMusicOn = MusicOn;
  SavedAddInfo = AddInfo;
  EditActive = false;
  SetMenuLightsActive(false);
}

void TForm1::BuildOptionsGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_apply", 234, 414, &TForm1::OptionsApplyClick);
  AddPageButton(1, OmegaImageList1, "b_cancel", 463, 414, &TForm1::OptionsCancelClick);
  // The slot numbers matter: the click handlers find their toggles again as Buttons[2] and
  // Buttons[5].
  ShowToggle(*this, AddPageButton(2, OmegaImageList1, "b_off", 474, 219, &TForm1::FullScreenToggleClick),
             FullScreenOption);
  AddPageButton(3, OmegaImageList1, "b_menuleft", 410, 300, &TForm1::VolumeDownClick);
  AddPageButton(4, OmegaImageList1, "b_menuright", 578, 300, &TForm1::VolumeUpClick);
  ShowToggle(*this, AddPageButton(5, OmegaImageList1, "b_off", 474, 257, &TForm1::MusicToggleClick), MusicOn);
  AddInfo = WithoutTrailingPercent(AddInfo);
  AddPageEdit(14, "Edit", 427, 338, AddInfo);

  // The volume bar fits between the two arrows: it starts at 438 and is 140 wide, so it ends at
  // 578, where the right arrow begins. Its range of 0 to 6 must agree with the limits in
  // VolumeDownClick and VolumeUpClick.
  TOmegaBar* bar = GuiList->AddBar();
  TImageListItem* track = OmegaImageList1.Find("bar");
  bar->SetStateImage(gsNormal, track);
  bar->SetStatePattern(gsNormal, 1);
  bar->SetStateImage(gsFill, track);
  bar->SetStatePattern(gsFill, 0);
  bar->SetStateValue(gsFill, 1);
  bar->SetLeft(438);
  bar->SetTop(300);
  bar->SetWidth(140);
  bar->SetHeight(30);
  bar->Min = 0;
  bar->Max = 6;
  bar->Position = SoundVolume;
  bar->Horizontal = true;
  VolumeBar = bar;
}

void TForm1::TickOptions() {
  // The bar is the master of the volume while the page is open: its position is copied out each
  // frame. That is why the arrow handlers write the bar as well; without it the next frame would
  // undo their step.
  if (VolumeBar) SoundVolume = VolumeBar->Position;
  ApplySoundVolume();
  EditCaretStep(EditActive);
  if (KeysReleased[27]) {
    PlaySound("back");
    KeysReleased[27] = false;
    LeaveState(gsOptions);
    // Has to follow LeaveState, because LeaveOptions copies the edit's text into AddInfo and would
    // overwrite a value restored earlier.
    RestoreOptions(*this);
    EnterState(gsMainMenu);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  DrawMenuBack();
  OmegaSprite1.Draw();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  OmegaGUI1.Draw();
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::LeaveOptions() {
  if (PageEdit) {
    AddInfo = PageEdit->Text;
    PageEdit->ClearFocus();
  }
  // Saved with the page's values, before cancel or Esc restore them; a failed save keeps
  // the page open.
  SaveConfig(*this);
  FreePage();
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  OmegaSprite1.Dead();
}

void TForm1::OptionsApplyClick() {
  if (VolumeBar) SoundVolume = VolumeBar->Position;
  LeaveState(gsOptions);
  // Runs only once the save in LeaveOptions has succeeded, and only on a real change. With the
  // option on and the applied mode off the screen toggles once; AppliedFullScreen is then brought
  // level below, so applying again toggles nothing.
  if (AppliedFullScreen != FullScreenOption) OmegaScreen1.ToggleFullScreen();
  PlaySound("check1");
  EnterState(gsMainMenu);
  AppliedFullScreen = FullScreenOption;
}

void TForm1::OptionsCancelClick() {
  LeaveState(gsOptions);
  PlaySound("check1");
  EnterState(gsMainMenu);
  // After LeaveState for the same reason as with Esc: the edit's text has been copied into AddInfo
  // by then.
  RestoreOptions(*this);
}

// Changes the option and its picture only; the screen itself switches in OptionsApplyClick.
void TForm1::FullScreenToggleClick() {
  FullScreenOption = !FullScreenOption;
  PlaySound("check2");
  ShowToggle(*this, Buttons[2], FullScreenOption);
}

// Unlike full screen, this takes effect at once, so RestoreOptions has to start or stop the track
// again when the page is cancelled.
void TForm1::MusicToggleClick() {
  MusicOn = !MusicOn;
  if (MusicOn)
    PlayMusic("menumusic");
  else
    StopMusic("menumusic");
  PlaySound("check2");
  ShowToggle(*this, Buttons[5], MusicOn);
}

void TForm1::VolumeDownClick() {
  PlaySound("check1");
  if (SoundVolume > 0) {
    --SoundVolume;
    if (VolumeBar) VolumeBar->Position = SoundVolume;
  }
}

// Stops at 6, the bar's Max, as VolumeDownClick stops at 0.
void TForm1::VolumeUpClick() {
  PlaySound("check1");
  if (SoundVolume < 6) {
    ++SoundVolume;
    if (VolumeBar) VolumeBar->Position = SoundVolume;
  }
}
