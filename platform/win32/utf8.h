#pragma once
// UTF-8 <-> wide text. On this platform wchar_t holds whole code points (UTF-32).
// The strict forms refuse malformed input; the lossy forms, for text that must be
// shown whatever it holds (message boxes, titles), put U+FFFD in its place.
#include <optional>
#include <string>

std::optional<std::wstring> Utf8ToWideStrict(const std::string& text);
std::optional<std::string> WideToUtf8Strict(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
