// What the benchmarks measure the program against: plain writes of as many bytes, and the median
// of a run's times; and the removal of a benchmark's temporary folder when it ends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Writes `bytes` bytes to `path` in records of about the size of a DWG record or a scratch line
// through a buffered stream.
inline void PlainWrite(const std::string& path, std::uintmax_t bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  const std::vector<char> record(60, 'x');
  for (std::uintmax_t n = 0; n < bytes; n += record.size())
    std::fwrite(record.data(), 1, std::min<std::uintmax_t>(record.size(), bytes - n), f);
  std::fclose(f);
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Removes `folder` and what it holds when the program ends.
inline void RemoveAtExit(const std::string& folder) {
  static std::vector<std::string> folders;
  if (folders.empty())
    std::atexit([] {
      std::error_code ec;
      for (const auto& f : folders) std::filesystem::remove_all(f, ec);
    });
  folders.push_back(folder);
}

}  // namespace bench
