// Run-time errors of the game: I/O and number conversion raise these, and the
// tick and click dispatch shows them in the default error box.
#pragma once
#include <stdexcept>
#include <string>

struct EInOutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Decimal text to a 32-bit integer: optional blanks around, optional sign,
// digits only. Anything else raises EConvertError("'x' is not a valid integer value").
int StrToInt(const std::string& text);
// Like StrToInt but answers `fallback` instead of raising.
int StrToIntDef(const std::string& text, int fallback);
std::string IntToStr(long long value);
