// The text codec on arbitrary bytes: decoding skips what is no symbol, and the two
// directions agree on every length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string symbols;
  for (char c : input)
    if (c != '\0' && std::strchr(CodeAlphabet, c)) symbols += c;

  const std::string decoded = DecodeText(input);
  if (decoded.size() != (symbols.size() * 5 + 7) / 8) std::abort();
  if (decoded != DecodeText(symbols)) std::abort();
  if (symbols.size() * 5 % 8 == 0 && EncodeText(decoded) != symbols) std::abort();

  const std::string encoded = EncodeText(input);
  if (encoded.size() != (size * 8 + 4) / 5) std::abort();
  const std::string back = DecodeText(encoded);
  if (size % 5 == 0 ? back != input : back != std::string(1, '\0') + input) std::abort();
  return 0;
}
