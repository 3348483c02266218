/*
 * Converts between UTF-8 and wide text one code point at a time. DecodeOne and EncodeOne do a
 * single sequence. Decode and Encode loop over a whole string and share a lossy flag: without it,
 * the first bad sequence or value makes the result nullopt; with it, U+FFFD takes its place and
 * the loop carries on. The four public functions only choose that flag.
 */
#include "platform/win32/utf8.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Decodes one sequence at text[i]; advances i. False on a malformed sequence
// (bad lead byte, truncation, bad continuation, overlong form, surrogate, > U+10FFFF).
bool DecodeOne(const std::string& text, std::size_t& i, char32_t& out) {
  // Precondition: i < text.size(); the loop in Decode guarantees it.
  const auto lead = static_cast<unsigned char>(text[i]);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    // A stray continuation byte or a lead of 0xF8 and above uses up only itself, so decoding goes
    // on at the next byte.
    ++i;
    return false;
  }
  // A truncated sequence uses up the rest of the text, so a lossy decode of "\xE2\x82" gives one
  // U+FFFD, not two.
  if (i + length > text.size()) {
    i = text.size();
    return false;
  }
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Stops before the bad byte so that it is read again as a lead: "\xC3A" decodes lossily to
      // U+FFFD then 'A'.
      i += k;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  i += length;
  // Smallest value each length may encode; slots 0 and 1 are never read. "\xC0\xAF" decodes to
  // 0x2F with length 2, below 0x80, so it is refused as overlong.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || !IsScalarValue(value)) return false;
  out = value;
  return true;
}

// Expects a scalar value; Encode replaces anything else first. U+20AC gives E2 82 AC.
void EncodeOne(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<std::wstring> Decode(const std::string& text, bool lossy) {
  std::wstring out;
  // Each code point takes at least one byte, so the output never has more elements than the input
  // has bytes.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    if (!DecodeOne(text, i, c)) {
      if (!lossy) return std::nullopt;
      c = kReplacement;
    }
    out += static_cast<wchar_t>(c);
  }
  return out;
}

std::optional<std::string> Encode(const std::wstring& text, bool lossy) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t w : text) {
    // Going through uint32_t makes the conversion well defined for every wchar_t; surrogates and
    // values above U+10FFFF then fail IsScalarValue.
    auto c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
    if (!IsScalarValue(c)) {
      if (!lossy) return std::nullopt;
      c = kReplacement;
    }
    EncodeOne(c, out);
  }
  return out;
}

}  // namespace

std::optional<std::wstring> Utf8ToWideStrict(const std::string& text) { return Decode(text, false); }
std::optional<std::string> WideToUtf8Strict(const std::wstring& text) { return Encode(text, false); }
// Safe to dereference: a lossy Decode or Encode never returns nullopt.
std::wstring Utf8ToWide(const std::string& text) { return *Decode(text, true); }
std::string WideToUtf8(const std::wstring& text) { return *Encode(text, true); }
