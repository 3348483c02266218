#include "components/gameplay/pers_texture_anim_state_component.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdint>

#include "engine/content_xml.h"

using namespace DirectX;

const std::string PersTextureAnimStateComponent::g_Name = "PersTextureAnimStateComponent";
const std::vector<std::string> PersTextureAnimStateComponent::g_SettingElements = {
    "AtlasWidth", "AtlasHeight", "WalkLeft",    "WalkRight", "WalkToward", "WalkOutward", "JumpLeft",
    "JumpRight",  "JumpToward",  "JumpOutward", "IdleLeft",  "IdleRight",  "IdleToward",  "IdleOutward"};

namespace {

// The state elements, in state order.
constexpr const char* kStateElements[PersTextureAnimStateComponent::kStateCount] = {
    "WalkLeft",  "WalkRight",  "WalkToward",  "WalkOutward", "JumpLeft",   "JumpRight",
    "JumpToward", "JumpOutward", "IdleLeft", "IdleRight",   "IdleToward", "IdleOutward"};

// The frame within an animation of `count` frames shown `frameTime` each, at
// `elapsed` seconds into the clock. An animation without frames or without a
// usable frame time holds its first frame.
std::int64_t FrameWithinAnimation(float elapsed, std::int64_t count, float frameTime) {
  if (count <= 0 || !(frameTime > 0.0f) || !std::isfinite(frameTime)) return 0;
  const float cycle = frameTime * static_cast<float>(count);
  const float t = std::fmod(elapsed, cycle);
  const float frames = t / frameTime;
  // t lies below the cycle, so the frame count bounds the quotient unless the
  // cycle itself overflowed; the remainder catches a quotient that rounding
  // brought up to the count.
  if (!(std::fabs(frames) < 9.0e18f)) return 0;
  const std::int64_t k = static_cast<std::int64_t>(frames);
  return k % count;
}

// A frame past the atlas's cells is most likely a miscount; the texture's
// addressing wraps it round to a cell inside, so it is kept and said.
void SayOutsideAtlas(const TiXmlElement* record, const char* name, std::int64_t cells, int frame) {
  if (frame >= 0 && frame < cells) return;
  content_xml::Notice(record,
                      content_xml::AttributeLabel(record, name) + " is outside the atlas's " + std::to_string(cells) +
                          " cells (0 to " + std::to_string(cells - 1) + ")",
                      "it is kept, and the picture wraps round to a cell inside");
}

}  // namespace

PersTextureAnimStateComponent::PersTextureAnimStateComponent() { XMStoreFloat4x4(&m_textureTransform, XMMatrixIdentity()); }

bool PersTextureAnimStateComponent::VReadXml(TiXmlElement* element) {
  content_xml::ReadChildCount(element, "AtlasWidth", 1, m_atlasWidth);
  content_xml::ReadChildCount(element, "AtlasHeight", 1, m_atlasHeight);
  for (int state = 0; state < kStateCount; ++state) {
    const TiXmlElement* record = element->FirstChildElement(kStateElements[state]);
    if (record == nullptr) continue;
    Animation& animation = m_animations[state];
    const std::int64_t cells = static_cast<std::int64_t>(m_atlasWidth) * m_atlasHeight;
    if (content_xml::ReadAttributeInt(record, "From", animation.from)) {
      SayOutsideAtlas(record, "From", cells, animation.from);
    }
    if (content_xml::ReadAttributeInt(record, "To", animation.to)) SayOutsideAtlas(record, "To", cells, animation.to);
    if (content_xml::ReadAttributeFloat(record, "FrameTime", animation.frameTime) && !(animation.frameTime > 0.0f)) {
      content_xml::Notice(record, content_xml::AttributeLabel(record, "FrameTime") + " is not above 0",
                          "it is kept, and the animation holds its first frame");
    }
  }
  return true;
}

void PersTextureAnimStateComponent::VUpdate(float elapsedSeconds) {
  // An unknown state shows the atlas's first cell.
  Animation animation{0, -1, 0.5f};
  if (IsKnownState(m_state)) animation = m_animations[m_state];
  const std::int64_t from = animation.from;
  const std::int64_t count = static_cast<std::int64_t>(animation.to) - from + 1;
  const std::int64_t k = FrameWithinAnimation(m_elapsed, count, animation.frameTime);

  // An atlas without columns or rows is read as one cell across.
  const std::int64_t width = m_atlasWidth > 0 ? m_atlasWidth : 1;
  const std::int64_t height = m_atlasHeight > 0 ? m_atlasHeight : 1;
  const float column = static_cast<float>(from % width);
  const float row = static_cast<float>(from / width);
  const float sx = 1.0f / static_cast<float>(width);
  const float sy = 1.0f / static_cast<float>(height);

  XMStoreFloat4x4(&m_textureTransform,
                  XMMatrixMultiply(XMMatrixScaling(sx, sy, 1.0f),
                                   XMMatrixTranslation(sx * (column + static_cast<float>(k)), sy * row, 0.0f)));
  // After the transform, so the first update shows frame 0.
  m_elapsed += elapsedSeconds;
}

int PersTextureAnimStateComponent::VGetAction() const {
  if (!IsKnownState(m_state)) return 2;
  return m_state / 4;
}

int PersTextureAnimStateComponent::VGetDirection() const {
  if (!IsKnownState(m_state)) return 2;
  return m_state % 4;
}
