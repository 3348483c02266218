#include "engine/engine_options.h"

#include <tinyxml.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/xml_file.h"

namespace {

// The Direct3D 11 renderer's code.
constexpr int kDirect3D11 = 2;

std::string_view SkipSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0) ++start;
  return text.substr(start);
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
  return end - from;
}

// Leading white space, an optional sign, then the longest run of digits; the
// rest is ignored. Nothing when there are no digits or the number does not fit.
std::optional<int> ParseLeadingInt(std::string_view text) {
  text = SkipSpace(text);
  std::size_t signLength = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::size_t digits = CountDigits(text, signLength);
  if (digits == 0) return std::nullopt;
  const bool negative = signLength == 1 && text[0] == '-';
  const std::string_view number = text.substr(signLength, digits);
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Leading white space, then the longest decimal number with optional sign,
// fraction and exponent (no hexadecimal, infinity or NaN); the rest is ignored.
std::optional<double> ParseLeadingDouble(std::string_view text) {
  text = SkipSpace(text);
  std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const bool negative = at == 1 && text[0] == '-';
  const std::size_t numberStart = at;
  const std::size_t integerDigits = CountDigits(text, at);
  at += integerDigits;
  std::size_t fractionDigits = 0;
  if (at < text.size() && text[at] == '.') {
    fractionDigits = CountDigits(text, at + 1);
    if (integerDigits > 0 || fractionDigits > 0) at += 1 + fractionDigits;
  }
  if (integerDigits == 0 && fractionDigits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentDigits = CountDigits(text, exponent);
    if (exponentDigits > 0) at = exponent + exponentDigits;
  }
  const std::string_view number = text.substr(numberStart, at - numberStart);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<float> ParseLeadingFloat(std::string_view text) {
  const std::optional<double> value = ParseLeadingDouble(text);
  if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*value);
}

bool ParseBool(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "YES" || upper == "TRUE" || upper == "1";
}

// The value of a setting: the value of the first child node of the named
// child element. Nothing when the element or its content is absent.
std::optional<std::string_view> SettingText(const TiXmlElement& group, const char* name) {
  const TiXmlElement* setting = group.FirstChildElement(name);
  if (setting == nullptr) return std::nullopt;
  const TiXmlNode* content = setting->FirstChild();
  if (content == nullptr || content->Value() == nullptr) return std::nullopt;
  return std::string_view(content->Value());
}

// What a setting that is not used says: the file, the setting as written, why,
// and the value the option keeps (the default, unless an earlier read set it).
void Refuse(const TiXmlElement& element, const std::string& label, const std::string& why, const std::string& kept) {
  content_xml::Notice(&element, label + " " + why, "it stays " + kept);
}

void ReadFloat(const TiXmlElement& group, const char* name, float& field) {
  const auto text = SettingText(group, name);
  if (!text) return;
  if (const auto value = ParseLeadingFloat(*text)) {
    field = *value;
  } else {
    Refuse(group, content_xml::ChildLabel(&group, name), "is not a finite number", content_xml::Text(field));
  }
}

void ReadBool(const TiXmlElement& group, const char* name, bool& field) {
  if (const auto text = SettingText(group, name)) field = ParseBool(*text);
}

// A window size of 0 or less would later divide by zero in the camera. One
// below `smallest` but above 0 is raised to `smallest`, said as `side`.
void ReadSize(const TiXmlElement& group, const char* name, int smallest, const char* side, int& field) {
  const auto text = SettingText(group, name);
  if (!text) return;
  const auto value = ParseLeadingInt(*text);
  if (!value || *value <= 0) {
    Refuse(group, content_xml::ChildLabel(&group, name), "is not a whole number above 0", std::to_string(field));
    return;
  }
  field = *value;
  if (field >= smallest) return;
  content_xml::Notice(&group,
                      content_xml::ChildLabel(&group, name) + " is less than " + std::to_string(smallest) + ", the " +
                          side + " window the menu and the level fit in",
                      std::to_string(smallest) + " is used");
  field = smallest;
}

// A percent from 0 to 100, read as atoi reads (the leading number; the rest is
// ignored). Text without a number would mute and a number past the range is no
// volume: either keeps the volume.
void ReadPercent(const TiXmlElement& group, const char* name, float& field) {
  const char* text = group.Attribute(name);
  if (text == nullptr) return;
  const auto value = ParseLeadingInt(text);
  if (value && *value >= 0 && *value <= 100) {
    field = static_cast<float>(static_cast<double>(*value) / 100.0);
  } else {
    Refuse(group, content_xml::AttributeLabel(&group, name), "is not a percent from 0 to 100",
           std::to_string(static_cast<int>(std::lround(field * 100.0f))));
  }
}

// Each channel starts from 1.0; an absent or unreadable channel keeps it.
DirectX::XMFLOAT4 ReadColor(const TiXmlElement& element) {
  double channels[4] = {1.0, 1.0, 1.0, 1.0};
  const char* names[4] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    const char* text = element.Attribute(names[i]);
    if (text == nullptr) continue;
    const auto value = ParseLeadingDouble(text);
    if (value && std::fabs(*value) <= static_cast<double>(std::numeric_limits<float>::max())) {
      channels[i] = *value;
    } else {
      Refuse(element, content_xml::AttributeLabel(&element, names[i]), "is not a finite number", "1");
    }
  }
  return DirectX::XMFLOAT4(static_cast<float>(channels[0]), static_cast<float>(channels[1]),
                           static_cast<float>(channels[2]), static_cast<float>(channels[3]));
}

}  // namespace

EngineOptions::EngineOptions() { SetDefaults(); }

EngineOptions::EngineOptions(const std::string& fileName) {
  SetDefaults();
  LoadFromXml(fileName);
}

void EngineOptions::SetDefaults() {
  Renderer = kDirect3D11;
  RunFullSpeed = false;
  FullScreen = false;
  Width = 800;
  Height = 600;
  DebugUI = true;
  ScreenNear = 0.1f;
  ScreenFar = 1000.0f;
  Fov = 90.0f;
  AspectRatio = 1.0f;
  GameCameraOffsetX = 0.0f;
  GameCameraOffsetY = 1.0f;
  GameCameraOffsetZ = -2.0f;
  GameCameraRotateX = 45.0f;
  FogStart = 10.0f;
  FogRange = 100.0f;
  FogColor = DirectX::XMFLOAT4(0.0f, 0.0f, 0.0f, 1.0f);
  sfxVolume = 1.0f;
  musicVolume = 1.0f;
}

void EngineOptions::LoadFromXml(const std::string& fileName) {
  // A file that cannot be read leaves the values as they are, as no file does.
  TiXmlDocument document;
  m_fileName = fileName;
  std::string error;
  if (!XmlFile::Load(document, fileName, &error)) {
    ContentNotice("\"" + fileName + "\" not read: " + error + "; the settings keep their defaults");
    return;
  }
  const TiXmlElement* root = document.RootElement();
  if (root == nullptr) return;
  if (root->FirstChildElement("Graphics") == nullptr && root->FirstChildElement("Camera") == nullptr &&
      root->FirstChildElement("Fog") == nullptr && root->FirstChildElement("Sound") == nullptr) {
    ContentNotice("\"" + fileName + "\": the root <" + root->ValueStr() +
                  "> holds none of <Graphics>, <Camera>, <Fog>, <Sound>; the settings keep their defaults");
    return;
  }

  if (const TiXmlElement* graphics = root->FirstChildElement("Graphics")) {
    // Direct3D 11 is the one renderer there is.
    if (const auto text = SettingText(*graphics, "Renderer"); text && *text == "Direct3D 11") {
      Renderer = kDirect3D11;
    } else if (text) {
      content_xml::Notice(graphics, content_xml::ChildLabel(graphics, "Renderer") + " is not \"Direct3D 11\"",
                         "Direct3D 11 is used");
    }
    ReadBool(*graphics, "RunFullSpeed", RunFullSpeed);
    ReadBool(*graphics, "FullScreen", FullScreen);
    ReadBool(*graphics, "DebugUI", DebugUI);
    // Full screen takes the screen's size, whatever the sizes say.
    ReadSize(*graphics, "Width", FullScreen ? 1 : kSmallestWidth, "narrowest", Width);
    ReadSize(*graphics, "Height", FullScreen ? 1 : kSmallestHeight, "lowest", Height);
    if (Height != 0) AspectRatio = static_cast<float>(Width) / static_cast<float>(Height);
  }
  if (const TiXmlElement* camera = root->FirstChildElement("Camera")) {
    ReadFloat(*camera, "ScreenFar", ScreenFar);
    ReadFloat(*camera, "ScreenNear", ScreenNear);
    ReadFloat(*camera, "Fov", Fov);
    ReadFloat(*camera, "GameCameraOffsetX", GameCameraOffsetX);
    ReadFloat(*camera, "GameCameraOffsetY", GameCameraOffsetY);
    ReadFloat(*camera, "GameCameraOffsetZ", GameCameraOffsetZ);
    ReadFloat(*camera, "GameCameraRotateX", GameCameraRotateX);
  }
  if (const TiXmlElement* fog = root->FirstChildElement("Fog")) {
    ReadFloat(*fog, "FogStart", FogStart);
    ReadFloat(*fog, "FogRange", FogRange);
    if (const TiXmlElement* color = fog->FirstChildElement("FogColor")) FogColor = ReadColor(*color);
  }
  if (const TiXmlElement* sound = root->FirstChildElement("Sound")) {
    ReadPercent(*sound, "musicVolume", musicVolume);
    ReadPercent(*sound, "sfxVolume", sfxVolume);
  }

  // Each of these leaves a frame without meaning: nothing between the planes,
  // a view of no width or all around, fog that turns every lit object black.
  const EngineOptions defaults;
  const std::string file = "\"" + fileName + "\": ";
  if (!(ScreenNear > 0.0f) || !(ScreenNear < ScreenFar)) {
    ContentNotice(file + "ScreenNear " + content_xml::Text(ScreenNear) + " and ScreenFar " +
                  content_xml::Text(ScreenFar) + " leave nothing to see between them; they fall back to " +
                  content_xml::Text(defaults.ScreenNear) + " and " + content_xml::Text(defaults.ScreenFar));
    ScreenNear = defaults.ScreenNear;
    ScreenFar = defaults.ScreenFar;
  }
  if (!(Fov > 0.0f) || !(Fov < 180.0f)) {
    ContentNotice(file + "Fov " + content_xml::Text(Fov) + " is not between 0 and 180 degrees; it falls back to " +
                  content_xml::Text(defaults.Fov));
    Fov = defaults.Fov;
  }
  if (!(FogRange > 0.0f)) {
    ContentNotice(file + "FogRange " + content_xml::Text(FogRange) + " is not above 0; it falls back to " +
                  content_xml::Text(defaults.FogRange));
    FogRange = defaults.FogRange;
  }
}

void EngineOptions::FitWindowToScreen(int screenWidth, int screenHeight, int largest) {
  if (FullScreen || screenWidth <= 0 || screenHeight <= 0) return;
  if (Width <= screenWidth && Height <= screenHeight) return;
  if (Width > largest || Height > largest) return;
  const EngineOptions defaults;
  ContentNotice("\"" + m_fileName + "\": a window of Width " + std::to_string(Width) + " and Height " +
                std::to_string(Height) + " is larger than the screen (" + std::to_string(screenWidth) + " x " +
                std::to_string(screenHeight) + "); it falls back to " + std::to_string(defaults.Width) + " x " +
                std::to_string(defaults.Height));
  Width = defaults.Width;
  Height = defaults.Height;
  AspectRatio = static_cast<float>(Width) / static_cast<float>(Height);
}
