#pragma once
// A heads-up display along the top edge of the window, in sprite text: the frame
// rate at the left, the drops the character "pers" carries in the middle and the
// seconds left toward the right.
#include <array>
#include <memory>

#include "engine/frame_timer.h"
#include "game/base_ui.h"
#include "platform/math/directx_math.h"

namespace DirectX {
class SpriteBatch;
class SpriteFont;
}  // namespace DirectX

class ProcessRunner;

class StandardHUD : public BaseUI {
 public:
  static constexpr const wchar_t* kFontFile = L"data/fonts/mefont.spritefont";
  static constexpr int kDrawOrder = 3;
  // Seconds a level lasts when no memo "memo2" says otherwise.
  static constexpr int kDefaultSeconds = 600;
  static constexpr float kFrameRateScale = 0.3f;
  static constexpr float kTextScale = 0.5f;

  // Draws with the engine's renderer. The clock is replaceable so that tests
  // step the display's own time by hand. A font file that cannot be read is
  // said once on standard error with its name and why; the display then
  // counts as before but draws no text.
  explicit StandardHUD(ProcessRunner* owner, FrameTimer::NowFunction now = &FrameTimer::Clock::now);
  ~StandardHUD() override;

  HRESULT VRestore() override { return S_OK; }
  // `time` is the total seconds the view passes on; the elapsed seconds are not used.
  HRESULT VRender(double time, float elapsedSeconds) override;
  void VUpdate(float elapsedSeconds) override {}
  int VGetDrawOrder() const override { return kDrawOrder; }
  void VSetDrawOrder(int order) override {}
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }

  // Shared by every display of the process: "FPS: " and the draws counted in
  // the last second that ended.
  static const wchar_t* GetFrameRateText() { return s_frameRateText.data(); }
  // "FPS: 0" and no draws counted, as before the first draw of the process:
  // for a run that starts over, such as each test of a program.
  static void RestartFrameRate();
  const wchar_t* GetDropsText() const { return m_dropsText.data(); }
  const wchar_t* GetRemainingTimeText() const { return m_remainingTimeText.data(); }

  // The memo's start time (when there is one) less the time, else 600 less the
  // time, each truncated toward zero first.
  static int RemainingSeconds(bool hasMemo, float memoStartTime, double time);
  // Where the texts start for a window `width` pixels wide.
  static DirectX::XMFLOAT2 RemainingTimePosition(float width) {
    return {0.5f * width + 0.25f * width - 0.125f * width + 0.0625f * width, 0.0f};
  }
  static DirectX::XMFLOAT2 DropsPosition(float width) { return {0.5f * width, 0.0f}; }

 private:
  void ComposeDrops();
  void ComposeRemainingTime(double time);

  bool m_shown = true;
  ProcessRunner* m_owner;
  // Declared before the font: the font is released first.
  std::unique_ptr<DirectX::SpriteBatch> m_spriteBatch;
  std::unique_ptr<DirectX::SpriteFont> m_spriteFont;
  FrameTimer m_timer;
  // Fixed buffers: the texts are rewritten every frame without allocating.
  std::array<wchar_t, 48> m_dropsText{};
  std::array<wchar_t, 48> m_remainingTimeText{};

  static std::array<wchar_t, 32> s_frameRateText;
  static int s_frameCounter;
};
