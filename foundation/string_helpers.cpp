#include "foundation/string_helpers.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/win32/utf8.h"

// The user's locale is not consulted: on this platform narrow text is UTF-8 and a
// wide character a code point, so the conversion is direct (std::locale("") may
// throw under a C locale environment).
std::wstring ToWide(const std::string& narrow) {
  auto wide = Utf8ToWideStrict(narrow);
  if (!wide) throw std::range_error("bad conversion");
  return *std::move(wide);
}

std::string ToNarrow(const std::wstring& wide) {
  auto narrow = WideToUtf8Strict(wide);
  if (!narrow) throw std::range_error("bad conversion");
  return *std::move(narrow);
}

std::string FloatToString(float value, int precision) {
  const int needed = std::snprintf(nullptr, 0, "%.*f", precision, static_cast<double>(value));
  std::string text(static_cast<std::size_t>(needed), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", precision, static_cast<double>(value));

  const std::size_t lastKept = text.find_last_not_of('0');
  if (lastKept == std::string::npos) return text;
  if (text[lastKept] == '.') return text.substr(0, lastKept + 2);
  return text.substr(0, lastKept + 1);
}
