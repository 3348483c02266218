/*
 * Turns an MCI command string into words, then Parse files the first as the lower-cased verb, the
 * second as the device, and the rest, case kept, as arguments.
 */
#include "platform/winmm/mci_command.h"

#include <cwctype>

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Folds only A-Z; any other character passes through unchanged.
wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Splits into words; a word may be a double-quoted run with spaces inside.
bool Tokenise(const std::wstring& text, std::vector<std::wstring>& words) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    std::wstring word;
    if (text[i] == L'"') {
      const std::size_t close = text.find(L'"', i + 1);
      if (close == std::wstring::npos) return false;
      word = text.substr(i + 1, close - i - 1);
      // A closing quote ends the word even without a following space: in `"a b"c` the words are `a
      // b` and `c`.
      i = close + 1;
    } else {
      while (i < text.size() && !IsSpace(text[i])) word.push_back(text[i++]);
    }
    words.push_back(std::move(word));
  }
  return true;
}

}  // namespace

bool MciKeywordEquals(const std::wstring& word, const wchar_t* keyword) {
  std::size_t i = 0;
  for (; keyword[i] != L'\0'; ++i) {
    if (i >= word.size() || LowerAscii(word[i]) != keyword[i]) return false;
  }
  // The keyword must be lower case, as only the word is folded; "TYPE" matches "type", while
  // "types" fails here because one character is left over.
  return i == word.size();
}

std::optional<MciCommand> MciCommand::Parse(const std::wstring& text, MCIERROR& error) {
  std::vector<std::wstring> words;
  if (!Tokenise(text, words)) {
    error = MCIERR_NO_CLOSING_QUOTE;
    return std::nullopt;
  }
  if (words.empty()) {
    error = MCIERR_MISSING_COMMAND_STRING;
    return std::nullopt;
  }
  // A quoted empty device, `""`, gives an empty word and lands here too.
  if (words.size() < 2 || words[1].empty()) {
    error = MCIERR_MISSING_DEVICE_NAME;
    return std::nullopt;
  }
  MciCommand command;
  for (wchar_t c : words[0]) command.m_verb.push_back(LowerAscii(c));
  command.m_device = std::move(words[1]);
  command.m_arguments.assign(std::make_move_iterator(words.begin() + 2), std::make_move_iterator(words.end()));
  error = 0;
  return command;
}
