#pragma once
// What the loaders' fuzz tests share: the seed files, a scratch folder for the
// mutated inputs, and the tally of outcomes each test prints and checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/mutator.h"

namespace fuzz {

// The one seed every run starts from.
constexpr std::uint32_t kSeed = 20261214;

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
    std::string line = "fuzz " + m_loader + ": " + std::to_string(m_tried) + " inputs tried;";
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
