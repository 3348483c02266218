/*
 * Recomposes three wide-character texts on each render, the frame rate from a count and the drops
 * and remaining seconds from actors looked up by name, then draws them with one sprite batch when
 * a font was loaded. The frame count and its text are static, so every display adds to one count;
 * RestartFrameRate and the first render of the process set them to a known start.
 */
#include "game/standard_hud.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <limits>
#include <string>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "components/gameplay/character_stats_component.h"
#include "engine/content_notice.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "foundation/string_helpers.h"
#include "game/controlled_actor.h"
#include "platform/dxtk/sprite_batch.h"
#include "platform/dxtk/sprite_font.h"

#include "components/gameplay/memo_component.h"

using namespace DirectX;

std::array<wchar_t, 32> StandardHUD::s_frameRateText{};
int StandardHUD::s_frameCounter = 0;

namespace {

const std::string kCharacterName = "pers";
const std::string kMemoName = "memo2";

// Truncated toward zero, held within int so that no value is out of range.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::shared_ptr<Actor> ActorNamed(const std::string& name) {
  if (g_engine == nullptr || g_engine->GetEngineLogic() == nullptr) return nullptr;
  return LockWeak(g_engine->GetEngineLogic()->VGetActorByName(name));
}

}  // namespace

StandardHUD::StandardHUD(ProcessRunner* owner, FrameTimer::NowFunction now) : m_owner(owner), m_timer(now) {
  // The engine and its renderer must exist here; the batch and the font take the renderer's
  // context and device.
  auto* renderer = static_cast<D3DRenderer11*>(g_engine->GetRenderer());
  m_spriteBatch = std::make_unique<SpriteBatch>(renderer->GetDeviceContext());
  try {
    m_spriteFont = std::make_unique<SpriteFont>(renderer->GetDevice(), kFontFile);
  } catch (const std::exception& exception) {
    // The display's text is a help, not the game: the level plays on without it.
    ContentNotice("Sprite font \"" + ToNarrow(kFontFile) + "\" not loaded (" + exception.what() +
                  "): the heads-up display draws no text");
  }
  m_timer.Resume();
}

StandardHUD::~StandardHUD() {
  // Released in this order explicitly, font before batch.
  m_spriteFont.reset();
  m_spriteBatch.reset();
}

int StandardHUD::RemainingSeconds(bool hasMemo, float memoStartTime, double time) {
  // Subtracted in long long so that two ints cannot overflow. Memo start 120.7 at time 30.2 gives
  // 120 - 30 = 90; no memo at time 650.5 gives 600 - 650 = -50.
  const long long seconds = hasMemo ? static_cast<long long>(TruncateToInt(memoStartTime)) - TruncateToInt(time)
                                    : static_cast<long long>(kDefaultSeconds) - TruncateToInt(time);
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}

void StandardHUD::ComposeDrops() {
  const std::shared_ptr<Actor> character = ActorNamed(kCharacterName);
  const auto stats = character ? ComponentOfActor<CharacterStatsComponent>(*character) : nullptr;
  if (stats) {
    // Without the character or its stats the text ends after the label; swprintf cuts the text to
    // the buffer's size.
    std::swprintf(m_dropsText.data(), m_dropsText.size(), L"Drops: %d", stats->GetDrops());
  } else {
    std::swprintf(m_dropsText.data(), m_dropsText.size(), L"Drops: ");
  }
}

void StandardHUD::ComposeRemainingTime(double time) {
  bool hasMemo = false;
  float startTime = 0.0f;
  if (const std::shared_ptr<Actor> memoActor = ActorNamed(kMemoName)) {
    // The id is worked out once, on the first call that finds the memo actor.
    static const ComponentTypeId memoId = ActorComponent::ComponentIdFromName(MemoComponent::g_Name);
    if (const auto memo = LockWeak(memoActor->GetComponentById<MemoComponent>(memoId))) {
      hasMemo = true;
      startTime = memo->GetStartTime();
    }
  }
  std::swprintf(m_remainingTimeText.data(), m_remainingTimeText.size(), L"Remaining time: %d",
                RemainingSeconds(hasMemo, startTime, time));
}

void StandardHUD::RestartFrameRate() {
  std::swprintf(s_frameRateText.data(), s_frameRateText.size(), L"FPS: 0");
  s_frameCounter = 0;
}

HRESULT StandardHUD::VRender(double time, float elapsedSeconds) {
  // The initializer runs on the first render of the process only, so the text reads "FPS: 0" until
  // a full second has been counted.
  static const bool s_textStarted = (RestartFrameRate(), true);
  (void)s_textStarted;

  m_timer.Advance();
  ++s_frameCounter;
  // The count includes the draw that crossed the second.
  if (m_timer.GetTotalSeconds() > 1.0f) {
    std::swprintf(s_frameRateText.data(), s_frameRateText.size(), L"FPS: %d", s_frameCounter);
    s_frameCounter = 0;
    m_timer.Restart();
  }
  // Composed even without a font, so the getters stay current.
  ComposeDrops();
  ComposeRemainingTime(time);

  if (m_spriteFont == nullptr) return S_OK;
  // For a 1280 pixel window the drops start at 640 and the remaining time at 0.6875 * 1280 = 880.
  const float width = static_cast<float>(g_engine->GetOptions().Width);
  const XMVECTOR white = XMVectorSet(1.0f, 1.0f, 1.0f, 1.0f);
  m_spriteBatch->Begin();
  m_spriteFont->DrawString(m_spriteBatch.get(), s_frameRateText.data(), XMFLOAT2(0.0f, 0.0f), white, 0.0f,
                           XMFLOAT2(0.0f, 0.0f), XMFLOAT2(kFrameRateScale, kFrameRateScale), SpriteEffects_None, 0.0f);
  m_spriteFont->DrawString(m_spriteBatch.get(), m_remainingTimeText.data(), RemainingTimePosition(width), white, 0.0f,
                           XMFLOAT2(0.0f, 0.0f), XMFLOAT2(kTextScale, kTextScale), SpriteEffects_None, 0.0f);
  m_spriteFont->DrawString(m_spriteBatch.get(), m_dropsText.data(), DropsPosition(width), white, 0.0f,
                           XMFLOAT2(0.0f, 0.0f), XMFLOAT2(kTextScale, kTextScale), SpriteEffects_None, 0.0f);
  m_spriteBatch->End();
  return S_OK;
}
