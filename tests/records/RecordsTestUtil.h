// Small helpers for the records tests: the settings file as decoded values.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "records/TextCodec.h"

namespace kvrec {

// Every line of a settings file's text, decoded, with trailing "%" padding removed.
inline std::vector<std::string> DecodedValues(const std::string& fileText) {
  std::vector<std::string> out;
  std::istringstream in(fileText);
  for (std::string line; std::getline(in, line);) {
    std::string v = DecodeText(line);
    while (!v.empty() && v.back() == '%') v.pop_back();
    out.push_back(v);
  }
  return out;
}

inline int Count(const std::vector<std::string>& log, const std::string& key) {
  int n = 0;
  for (const std::string& s : log) n += s == key;
  return n;
}

}  // namespace kvrec
