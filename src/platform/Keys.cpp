/*
 * Translates key codes by lookup in one hash map, built on the first call and only read after
 * that. Several SDL keys can share one code, so the mapping cannot be reversed.
 */
#include "platform/Keys.h"

#include <SDL.h>

#include <unordered_map>

namespace {

// SDL keycode -> Windows virtual-key code. Keypad keys keep their own codes whatever the
// state of Num Lock, so the diver's keypad controls always work.
const std::unordered_map<int, int>& Table() {
  // The lambda runs once, when control first gets here; later calls reuse the finished map.
  static const std::unordered_map<int, int> table = [] {
    std::unordered_map<int, int> t;
    // SDL's letter keycodes are the consecutive lowercase characters, while the virtual-key codes
    // are the uppercase ones: c = 2 maps 'c' to 0x43.
    for (int c = 0; c < 26; ++c) t[SDLK_a + c] = 0x41 + c;
    for (int d = 0; d < 10; ++d) t[SDLK_0 + d] = 0x30 + d;
    const int fkeys[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                           SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    for (int i = 0; i < 12; ++i) t[fkeys[i]] = vk::F1 + i;
    // Listed by name because SDL numbers keypad 0 after keypad 9, while the target codes start at
    // 0. Index 1 gives 0x60 + 1 = 0x61.
    const int pad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int i = 0; i < 10; ++i) t[pad[i]] = vk::Numpad0 + i;
    // Left and right Shift, Control and Alt each fold into one code, as do the three Return keys,
    // so the game cannot tell them apart.
    const std::pair<int, int> rest[] = {
        {SDLK_ESCAPE, vk::Escape},  {SDLK_RETURN, vk::Return},  {SDLK_KP_ENTER, vk::Return},
        {SDLK_RETURN2, vk::Return}, {SDLK_BACKSPACE, vk::Back}, {SDLK_TAB, vk::Tab},
        {SDLK_SPACE, vk::Space},    {SDLK_LEFT, vk::Left},      {SDLK_UP, vk::Up},
        {SDLK_RIGHT, vk::Right},    {SDLK_DOWN, vk::Down},      {SDLK_LSHIFT, vk::Shift},
        {SDLK_RSHIFT, vk::Shift},   {SDLK_LCTRL, vk::Control},  {SDLK_RCTRL, vk::Control},
        {SDLK_LALT, vk::Menu},      {SDLK_RALT, vk::Menu},      {SDLK_PAUSE, vk::Pause},
        {SDLK_CAPSLOCK, 0x14},      {SDLK_PAGEUP, vk::Prior},   {SDLK_PAGEDOWN, vk::Next},
        {SDLK_END, vk::End},        {SDLK_HOME, vk::Home},      {SDLK_PRINTSCREEN, 0x2C},
        {SDLK_INSERT, vk::Insert},  {SDLK_DELETE, vk::Delete},  {SDLK_LGUI, 0x5B},
        {SDLK_RGUI, 0x5C},          {SDLK_APPLICATION, 0x5D},   {SDLK_KP_MULTIPLY, 0x6A},
        {SDLK_KP_PLUS, 0x6B},       {SDLK_KP_MINUS, 0x6D},      {SDLK_KP_PERIOD, 0x6E},
        {SDLK_KP_DECIMAL, 0x6E},    {SDLK_KP_DIVIDE, 0x6F},     {SDLK_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, 0x91},    {SDLK_SEMICOLON, 0xBA},     {SDLK_EQUALS, 0xBB},
        {SDLK_PLUS, 0xBB},          {SDLK_COMMA, 0xBC},         {SDLK_MINUS, 0xBD},
        {SDLK_PERIOD, 0xBE},        {SDLK_SLASH, 0xBF},         {SDLK_BACKQUOTE, 0xC0},
        {SDLK_LEFTBRACKET, 0xDB},   {SDLK_BACKSLASH, 0xDC},     {SDLK_RIGHTBRACKET, 0xDD},
        {SDLK_QUOTE, 0xDE},         {SDLK_LESS, 0xE2},
    };
    // Assignment overwrites: a key entered twice would silently keep its last code.
    for (const auto& [sdlKey, code] : rest) t[sdlKey] = code;
    return t;
  }();
  return table;
}

}  // namespace

int VirtualKeyFromSdl(int sdlKeycode) {
  const auto& t = Table();
  // A lookup with find adds nothing for unknown keys, so the shared map stays constant.
  const auto it = t.find(sdlKeycode);
  return it == t.end() ? 0 : it->second;
}
