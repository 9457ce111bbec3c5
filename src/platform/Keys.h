// Keyboard codes: the game reads Windows virtual-key codes (Esc 27, Enter 13,
// Left 0x25, 'A' 0x41, F1 0x70, numeric keypad 1 0x61). One table maps SDL's keys to them.
#pragma once

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 0x25,
              Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
              Numpad0 = 0x60, F1 = 0x70;
}

// SDL_Keycode (as int) to the virtual-key code; 0 for keys the table does not know.
int VirtualKeyFromSdl(int sdlKeycode);
