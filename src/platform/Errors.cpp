/*
 * Strict decimal parsing that raises on bad text, plus a variant that catches the error and
 * answers a fallback.
 */
#include "platform/Errors.h"

#include <cctype>
#include <climits>

int StrToInt(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  const size_t digitsAt = i;
  long long v = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + (text[i++] - '0');
    // Stops a long digit string before v can overflow; the value is by then out of range for
    // either sign.
    if (v > static_cast<long long>(INT_MAX) + 1) break;
  }
  size_t end = i;
  while (end < n && text[end] == ' ') ++end;
  // The negative side reaches one further: -2147483648 passes, 2147483648 raises.
  const bool bad = i == digitsAt || end != n || v > static_cast<long long>(INT_MAX) + (neg ? 1 : 0);
  if (bad) throw EConvertError("'" + text + "' is not a valid integer value");
  return static_cast<int>(neg ? -v : v);
}

int StrToIntDef(const std::string& text, int fallback) {
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    return fallback;
  }
}

std::string IntToStr(long long value) { return std::to_string(value); }
