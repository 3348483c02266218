#pragma once
// Animates a character drawn from a sprite atlas: each update picks the frame of
// the current animation from a running clock and turns it into a texture-
// coordinate transform for the character's lit pipeline. Twelve animation states
// (walk, jump, idle, each facing left, right, toward or outward) each name a
// range of atlas cells and a time per frame.
#include <array>
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "platform/math/directx_math.h"

class PersTextureAnimStateComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  static constexpr int kStateCount = 12;
  static constexpr int kIdleToward = 10;

  // One animation: the first and last atlas cell, counted row by row from the
  // top-left cell 0, and the seconds each frame is shown.
  struct Animation {
    int from = 1;
    int to = 1;
    float frameTime = 0.016f;
  };

  PersTextureAnimStateComponent();

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  // Picks the frame, then advances the clock by the elapsed time.
  void VUpdate(float elapsedSeconds) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  virtual DirectX::XMFLOAT4X4 VGetTextureTransform() const { return m_textureTransform; }
  virtual int VGetState() const { return m_state; }
  // 0 walk, 1 jump, 2 idle.
  virtual int VGetAction() const;
  // 0 left, 1 right, 2 toward, 3 outward.
  virtual int VGetDirection() const;
  // Any value is kept; the clock runs on, so the new animation starts at the
  // frame the clock gives, not at its first frame.
  virtual void VSetState(int state) { m_state = state; }

  const Animation& GetAnimation(int state) const { return m_animations[state]; }
  int GetAtlasWidth() const { return m_atlasWidth; }
  int GetAtlasHeight() const { return m_atlasHeight; }
  float GetElapsed() const { return m_elapsed; }

 private:
  static bool IsKnownState(int state) { return state >= 0 && state < kStateCount; }

  DirectX::XMFLOAT4X4 m_textureTransform;
  float m_elapsed = 0.0f;
  int m_state = kIdleToward;
  int m_atlasWidth = 1;
  int m_atlasHeight = 1;
  std::array<Animation, kStateCount> m_animations{};
};
