// Reading shader objects into blobs.
#include "platform/d3d11/d3dcompiler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/com/com_ptr.h"

namespace {

using Microsoft::WRL::ComPtr;

// Each test works in its own scratch folder under the system temp directory, which SetUp creates
// and TearDown removes with everything in it.
class ReadFileToBlobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name in the folder name stop two runs of this binary, and the
    // tests inside one run, from writing to the same files.
    m_folder = std::filesystem::temp_directory_path() /
               ("d3dcompiler_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  // Writes the bytes in binary mode, so nothing is translated, and returns the full path as the
  // wide string that D3DReadFileToBlob takes.
  std::wstring Write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
    return (m_folder / name).wstring();
  }

  std::filesystem::path m_folder;
};

TEST_F(ReadFileToBlobTest, WholeFileBecomesTheBlob) {
  // The count 19 covers the 18 characters of the literal and its closing NUL. The file therefore
  // holds a NUL in the middle and another at the end, and the blob must keep both.
  const std::string bytes("#version 450\n\0tail", 19);
  ComPtr<ID3DBlob> blob;
  ASSERT_EQ(D3DReadFileToBlob(Write("shader.cso", bytes).c_str(), &blob), S_OK);
  ASSERT_EQ(blob->GetBufferSize(), bytes.size());
  EXPECT_EQ(std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize()), bytes);
}

TEST_F(ReadFileToBlobTest, EmptyFileGivesAnEmptyBlob) {
  ComPtr<ID3DBlob> blob;
  ASSERT_EQ(D3DReadFileToBlob(Write("empty.cso", "").c_str(), &blob), S_OK);
  EXPECT_EQ(blob->GetBufferSize(), 0u);
}

// Every call below fails, and the last check requires that none of them left a blob behind.
TEST_F(ReadFileToBlobTest, FailuresSayWhatIsMissing) {
  ComPtr<ID3DBlob> blob;
  EXPECT_EQ(D3DReadFileToBlob((m_folder / "absent.cso").wstring().c_str(), &blob),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(D3DReadFileToBlob((m_folder / "absent" / "x.cso").wstring().c_str(), &blob),
            HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(D3DReadFileToBlob(m_folder.wstring().c_str(), &blob), E_ACCESSDENIED);  // a folder
  EXPECT_EQ(D3DReadFileToBlob(L"/dev/zero", &blob), E_ACCESSDENIED);                // endless
  EXPECT_EQ(D3DReadFileToBlob(nullptr, &blob), E_INVALIDARG);
  EXPECT_EQ(D3DReadFileToBlob(L"", &blob), E_INVALIDARG);
  EXPECT_EQ(D3DReadFileToBlob(L"x.cso", nullptr), E_INVALIDARG);
  EXPECT_EQ(blob, nullptr);
}

}  // namespace
