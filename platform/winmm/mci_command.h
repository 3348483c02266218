#pragma once
// One command string taken apart: the verb, the device it names, and the words
// after it. Quoting follows the command interface: double quotes keep spaces.
#include <optional>
#include <string>
#include <vector>

#include "platform/winmm/mmsystem.h"

class MciCommand {
 public:
  // Splits `text`; on a malformed string `error` receives the code to return.
  static std::optional<MciCommand> Parse(const std::wstring& text, MCIERROR& error);

  // The verb in lower case ("open", "play", ...).
  const std::wstring& Verb() const { return m_verb; }
  // The device: a file path or an alias, as written (quotes removed).
  const std::wstring& Device() const { return m_device; }
  // The words after the device, quotes removed; keywords are not lower-cased here.
  const std::vector<std::wstring>& Arguments() const { return m_arguments; }

 private:
  std::wstring m_verb;
  std::wstring m_device;
  std::vector<std::wstring> m_arguments;
};

// Case-insensitive comparison of a command word with an ASCII keyword.
bool MciKeywordEquals(const std::wstring& word, const wchar_t* keyword);
