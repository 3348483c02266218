#pragma once
// What the loaders' fuzz tests share: the seed files, a scratch folder for the
// mutated inputs, and the tally of outcomes each test prints and checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/mutator.h"

namespace fuzz {

// A longer or a different run is one variable away, and the defaults are the
// ordinary run: OSTREL_FUZZ_SCALE multiplies every test's number of inputs (a
// positive number, 1 when unset), OSTREL_FUZZ_SEED replaces the seed every
// mutator starts from (20261214 when unset). Each tally prints both, so a
// failing run can be repeated.
constexpr std::uint32_t kDefaultSeed = 20261214;

inline std::uint32_t SeedFromEnvironment() {
  const char* text = std::getenv("OSTREL_FUZZ_SEED");
  if (text == nullptr || *text == '\0') return kDefaultSeed;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return *end == '\0' && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : kDefaultSeed;
}

inline double ScaleFromEnvironment() {
  const char* text = std::getenv("OSTREL_FUZZ_SCALE");
  if (text == nullptr || *text == '\0') return 1.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return *end == '\0' && value > 0.0 && value <= 1000.0 ? value : 1.0;
}

inline const std::uint32_t kSeed = SeedFromEnvironment();
inline const double kScale = ScaleFromEnvironment();

// `inputs` times the scale, at least 1.
inline int Scaled(int inputs) { return std::max(1, static_cast<int>(inputs * ScaleFromEnvironment() + 0.5)); }

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files in `folder` whose extension is `extension`, in name order so that
// the run does not depend on the order the file system lists them in.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Counts what became of each input. Every input must end in one of the named
// outcomes; the test fails on any other, and a crash or sanitizer report ends
// the process.
class Tally {
 public:
  explicit Tally(std::string loader) : m_loader(std::move(loader)) {}
  void Count(const std::string& outcome) { ++m_counts[outcome]; ++m_tried; }
  int Tried() const { return m_tried; }
  int Of(const std::string& outcome) const {
    const auto found = m_counts.find(outcome);
    return found == m_counts.end() ? 0 : found->second;
  }
  // Prints "fuzz <loader>: N inputs tried; a: x, b: y" for the record.
  void Print() const {
    std::string line = "fuzz " + m_loader + " (seed " + std::to_string(kSeed) + ", scale " + std::to_string(kScale) +
                       "): " + std::to_string(m_tried) + " inputs tried;";
    bool first = true;
    for (const auto& [outcome, count] : m_counts) {
      line += (first ? " " : ", ") + outcome + ": " + std::to_string(count);
      first = false;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    ::testing::Test::RecordProperty("outcomes", line);
  }

 private:
  std::string m_loader;
  int m_tried = 0;
  std::map<std::string, int> m_counts;
};

// A scratch folder of the test's own, removed when the test ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("ostrel_fuzz_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace fuzz
