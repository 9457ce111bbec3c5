/*
 * Turns text into symbols of the alphabet and back, by way of one long string of '0' and '1'
 * digits. Encoding joins 8 digits per byte and cuts the result into groups of 5; decoding joins 5
 * digits per symbol and cuts into groups of 8. Both directions look the digits up in tables filled
 * on first use.
 */
#include "records/TextCodec.h"

// Fixed for the program: settings files can only be read back by a build with this table.
const char CodeAlphabet[33] = "U1SLXKBDFH4T05Q3986GNPMIEW2VOJZC";

namespace {

// Fills from the right, lowest bit first: 5 in five places gives "00101".
std::string Digits(unsigned value, int count) {
  std::string s(static_cast<size_t>(count), '0');
  for (int i = count - 1; i >= 0; --i, value >>= 1)
    if (value & 1u) s[static_cast<size_t>(i)] = '1';
  return s;
}

// Tables built once; they never change.
const TBitTable& ByteTable() {
  static const TBitTable table = [] {
    TBitTable t;
    BuildByteBitTable(t);
    return t;
  }();
  return table;
}

const TBitTable& SymbolTable() {
  static const TBitTable table = [] {
    TBitTable t;
    BuildSymbolBitTable(t);
    return t;
  }();
  return table;
}

// Zeros go in front, which keeps the value; the outer remainder avoids a whole extra unit when the
// length already fits. One byte's 8 digits become 10, so 2 symbols; decoding pads those 10 to 16,
// so 2 bytes, the first of code 0.
std::string PadFront(const std::string& bits, size_t unit) {
  const size_t extra = (unit - bits.size() % unit) % unit;
  return std::string(extra, '0') + bits;
}

}  // namespace

// Missing digits count as zeros on the right: "1" alone gives 128.
int BitsToByte(const std::string& bits8) {
  int v = 0;
  for (size_t i = 0; i < 8 && i < bits8.size(); ++i)
    if (bits8[i] == '1') v += 1 << (7 - i);
  return v;
}

// "00101" gives 4 + 1, plus 1 for the position: 6. BitStringToSymbols takes that 1 off again
// before indexing.
int BitsToSymbolIndex(const std::string& bits5) {
  int v = 0;
  for (size_t i = 0; i < 5 && i < bits5.size(); ++i)
    if (bits5[i] == '1') v += 1 << (4 - i);
  return v + 1;
}

void BuildByteBitTable(TBitTable& table) {
  for (unsigned b = 0; b < 256; ++b) table[b] = Digits(b, 8);
}

void BuildSymbolBitTable(TBitTable& table) {
  // Entries left empty make SymbolsToBitString add no digits for foreign characters.
  for (auto& e : table) e.clear();
  for (unsigned k = 0; k < 32; ++k) table[static_cast<unsigned char>(CodeAlphabet[k])] = Digits(k, 5);
}

std::string BytesToBitString(const std::string& text) {
  const TBitTable& t = ByteTable();
  std::string bits;
  bits.reserve(text.size() * 8);
  for (char c : text) bits += t[static_cast<unsigned char>(c)];
  return bits;
}

std::string SymbolsToBitString(const std::string& symbols) {
  const TBitTable& t = SymbolTable();
  std::string bits;
  bits.reserve(symbols.size() * 5);
  for (char c : symbols) bits += t[static_cast<unsigned char>(c)];
  return bits;
}

std::string BitStringToBytes(const std::string& bits) {
  const std::string padded = PadFront(bits, 8);
  std::string out;
  out.reserve(padded.size() / 8);
  for (size_t i = 0; i < padded.size(); i += 8)
    out += static_cast<char>(static_cast<unsigned char>(BitsToByte(padded.substr(i, 8))));
  return out;
}

std::string BitStringToSymbols(const std::string& bits) {
  const std::string padded = PadFront(bits, 5);
  std::string out;
  out.reserve(padded.size() / 5);
  for (size_t i = 0; i < padded.size(); i += 5)
    out += CodeAlphabet[BitsToSymbolIndex(padded.substr(i, 5)) - 1];
  return out;
}

std::string EncodeText(const std::string& text) { return BitStringToSymbols(BytesToBitString(text)); }

std::string DecodeText(const std::string& code) { return BitStringToBytes(SymbolsToBitString(code)); }
