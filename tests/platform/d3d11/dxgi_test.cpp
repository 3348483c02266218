// The DXGI factory on a display: one adapter, its outputs and their modes.
#include "platform/d3d11/dxgi.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/com_ptr.h"

namespace {

using Microsoft::WRL::ComPtr;

// Creates the factory through EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros can
// only be used in functions that return void. On failure it hands back a null ComPtr, so callers
// have to check the result before using it.
ComPtr<IDXGIFactory> MakeFactory() {
  ComPtr<IDXGIFactory> factory;
  EXPECT_EQ(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void**>(factory.GetAddressOf())), S_OK);
  return factory;
}

// Enumeration walks adapters by index: index 0 gives the single adapter, and index 1 already
// returns DXGI_ERROR_NOT_FOUND.
TEST(DxgiTest, FactoryListsOneAdapterThenNotFound) {
  ComPtr<IDXGIFactory> factory = MakeFactory();
  ASSERT_TRUE(factory);
  ComPtr<IDXGIAdapter> adapter;
  ASSERT_EQ(factory->EnumAdapters(0, &adapter), S_OK);
  DXGI_ADAPTER_DESC desc{};
  ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
  // Checks only the first wide character, which is enough to show the adapter's description is not
  // empty.
  EXPECT_NE(desc.Description[0], L'\0');
  ComPtr<IDXGIAdapter> second;
  EXPECT_EQ(factory->EnumAdapters(1, &second), DXGI_ERROR_NOT_FOUND);
  // On NOT_FOUND the out pointer comes back null, not holding a half-made adapter.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(factory->EnumAdapters(0, nullptr), DXGI_ERROR_INVALID_CALL);
}

TEST(DxgiTest, FactoryIsOnlyHandedOutAsItsOwnInterface) {
  // The pointer starts as null, so the check below shows that a refused interface leaves nothing
  // written.
  void* object = nullptr;
  EXPECT_EQ(CreateDXGIFactory(__uuidof(IDXGIAdapter), &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

// The mode list is read in two calls. The first passes a null array and gets back only the count.
// The second fills an array of that size.
TEST(DxgiTest, AdapterHasAnOutputWithModesInTheTwoCallForm) {
  ComPtr<IDXGIAdapter> adapter;
  ASSERT_EQ(MakeFactory()->EnumAdapters(0, &adapter), S_OK);
  ComPtr<IDXGIOutput> output;
  ASSERT_EQ(adapter->EnumOutputs(0, &output), S_OK);
  DXGI_OUTPUT_DESC desc{};
  ASSERT_EQ(output->GetDesc(&desc), S_OK);
  EXPECT_GT(desc.DesktopCoordinates.right - desc.DesktopCoordinates.left, 0);
  EXPECT_EQ(desc.AttachedToDesktop, TRUE);

  UINT count = 0;
  ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, nullptr), S_OK);
  ASSERT_GE(count, 1u);
  // The vector is sized by the count from the first call, so the second call has exactly that many
  // slots.
  std::vector<DXGI_MODE_DESC> modes(count);
  ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, modes.data()),
            S_OK);
  // The second call writes back the number of modes it stored, which has to match the slots it was
  // given.
  EXPECT_EQ(count, modes.size());
  for (const DXGI_MODE_DESC& mode : modes) {
    EXPECT_GT(mode.Width, 0u);
    EXPECT_GT(mode.Height, 0u);
    EXPECT_EQ(mode.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
  }
  // The desktop's own size is among them, and they come smallest first.
  const UINT desktopWidth = UINT(desc.DesktopCoordinates.right - desc.DesktopCoordinates.left);
  // The desktop width, taken from the output's coordinates, has to appear as a mode width.
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const auto& m) { return m.Width == desktopWidth; }));
  // Widths only have to be non-decreasing, so neighbouring modes of equal width are allowed.
  for (std::size_t i = 1; i < modes.size(); ++i) EXPECT_LE(modes[i - 1].Width, modes[i].Width);

  // Asking for fewer than there are fills what fits and says there is more.
  if (count > 1) {
    // The call offers one slot for more modes than one. It fills that slot, returns
    // DXGI_ERROR_MORE_DATA and leaves the count at 1.
    UINT fewer = 1;
    DXGI_MODE_DESC one{};
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &fewer, &one), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(fewer, 1u);
  }
  // Depth formats are no display formats.
  UINT depthModes = 99;
  // depthModes starts at 99, so a call that never wrote the count would fail the check for 0
  // below.
  EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_D24_UNORM_S8_UINT, 0, &depthModes, nullptr), S_OK);
  EXPECT_EQ(depthModes, 0u);
  // Without a count pointer there is nowhere to report into, so the call is refused.
  EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, nullptr, nullptr), DXGI_ERROR_INVALID_CALL);
}

// Counts outputs by index until DXGI_ERROR_NOT_FOUND. The ASSERT_LT bound stops an enumeration
// that never ends after 64 successful indices, instead of looping forever.
TEST(DxgiTest, OutputListEndsWithNotFound) {
  ComPtr<IDXGIAdapter> adapter;
  ASSERT_EQ(MakeFactory()->EnumAdapters(0, &adapter), S_OK);
  UINT outputs = 0;
  for (;; ++outputs) {
    ComPtr<IDXGIOutput> output;
    const HRESULT hr = adapter->EnumOutputs(outputs, &output);
    if (hr == DXGI_ERROR_NOT_FOUND) break;
    ASSERT_EQ(hr, S_OK);
    ASSERT_LT(outputs, 64u);
  }
  EXPECT_GE(outputs, 1u);
}

}  // namespace
