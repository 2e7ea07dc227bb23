// Byte images built by hand for the tests of the stored records and the project file: fields
// are put at their documented offsets, little-endian, independently of the structures and of
// the writer under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/Model.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "support/ModelRoundTrip.h"

namespace records_test {

// A fixed-size image with fields put at offsets.
class Image {
 public:
  explicit Image(std::size_t size) : bytes(size, '\0') {}
  Image& I32(std::size_t at, int32_t v) { return Put(at, static_cast<uint32_t>(v), 4); }
  Image& U16(std::size_t at, uint16_t v) { return Put(at, v, 2); }
  Image& F64(std::size_t at, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return Put(at, u, 8);
  }
  // A UTF-16 text at `at`, zero-terminated inside `capacity` units (the rest stays zero).
  Image& Text(std::size_t at, const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) U16(at + 2 * i, text[i]);
    return *this;
  }
  Image& Raw(std::size_t at, const void* data, std::size_t size) {
    std::memcpy(&bytes[at], data, size);
    return *this;
  }
  template <class T>
  T As() const {
    T r;
    static_assert(sizeof(T) > 0);
    EXPECT_EQ(bytes.size(), sizeof(T));
    std::memcpy(static_cast<void*>(&r), bytes.data(), sizeof(T));
    return r;
  }
  std::string bytes;

 private:
  Image& Put(std::size_t at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
};

// A file built by appending fields in order.
class Stream {
 public:
  Stream& I32(int32_t v) { return Put(static_cast<uint32_t>(v), 4); }
  Stream& U16(uint16_t v) { return Put(v, 2); }
  Stream& U32(uint32_t v) { return Put(v, 4); }
  Stream& U64(uint64_t v) { return Put(v, 8); }
  // A count in its short form (below 0xFFFF).
  Stream& Count(uint16_t v) { return U16(v); }
  Stream& Bytes(const std::string& b) {
    bytes += b;
    return *this;
  }
  Stream& Bytes(const void* data, std::size_t size) {
    bytes.append(static_cast<const char*>(data), size);
    return *this;
  }
  std::string bytes;

 private:
  Stream& Put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
};

inline int32_t GetI32(const std::string& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}
inline uint16_t GetU16(const std::string& b, std::size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
inline double GetF64(const std::string& b, std::size_t at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

template <class T>
std::string BytesOf(const T& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof(T));
}

// A window of the registry that records what it receives.
class RecordingWindow : public platform::Window {
 public:
  struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  };
  intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    received.push_back({message, wParam, lParam});
    if (onMessage) onMessage(message);
    return 0;
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowMinimized() override { ++minimised; }
  void ShowRestored() override { ++restored; }
  int Count(uint32_t message) const {
    int n = 0;
    for (const auto& r : received) n += r.message == message;
    return n;
  }
  std::vector<Received> received;
  std::string caption;
  int minimised = 0;
  int restored = 0;
  std::function<void(uint32_t)> onMessage;
};

// The whole model as bytes (the file writer's view of it), to see whether it changed.
inline std::string ModelBytes(const SewerArray& sewers) { return testing_support::ModelImageBytes(sewers); }

// The application as a document test starts it: `programFolder` as the program folder, the
// default configuration, no reload of it on "new", the panel slots registered.
inline void StartWithDefaults(const std::string& programFolder) {
  platform::SetProgramFolder(programFolder);
  theApp.m_programFolder = programFolder;
  theApp.m_programParams.SetDefaults();
  theApp.m_programParams.ApplyChecks();
  theApp.m_drawingDefaults.SetDefaults();
  theApp.m_windowState.SetDefaults();
  theApp.m_reloadConfigOnNew = 0;
  theApp.RegisterPanels();
}

}  // namespace records_test
