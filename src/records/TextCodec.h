// The text codec of the settings file and the score report: every 5 bytes become 8
// symbols of a 32-letter alphabet. Texts whose length is not a multiple of 5 come back
// from a round trip with one leading code-0 character, which is why callers pad.
#pragma once
#include <array>
#include <string>

// Symbol k (0..31) stands for the 5-bit value k; the NUL ends the array.
extern const char CodeAlphabet[33];

// Digit texts hold only '0' and '1', most significant digit first.
using TBitTable = std::array<std::string, 256>;

int BitsToByte(const std::string& bits8);
int BitsToSymbolIndex(const std::string& bits5);  // 1..32, a position in the alphabet
void BuildByteBitTable(TBitTable& table);
void BuildSymbolBitTable(TBitTable& table);
std::string BytesToBitString(const std::string& text);
std::string SymbolsToBitString(const std::string& symbols);
std::string BitStringToBytes(const std::string& bits);
std::string BitStringToSymbols(const std::string& bits);

std::string EncodeText(const std::string& text);
// Characters outside the alphabet are skipped.
std::string DecodeText(const std::string& code);
