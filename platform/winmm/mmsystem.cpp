/*
 * Parses each command string and hands the open, play, stop or close verb to the one process-wide
 * set of music devices; any other verb is unrecognized.
 */
#include "platform/winmm/mmsystem.h"

#include "platform/winmm/mci_command.h"
#include "platform/winmm/mci_music_devices.h"

MCIERROR mciSendStringW(LPCWSTR command, LPWSTR returnString, UINT returnLength, HWND callback) {
  // Cleared before any check, so every return, errors included, leaves an empty string.
  if (returnString != nullptr && returnLength > 0) returnString[0] = L'\0';
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;

  MCIERROR error = 0;
  const auto parsed = MciCommand::Parse(command, error);
  if (!parsed) return error;

  MciMusicDevices& devices = MciMusicDevices::Instance();
  const std::wstring& verb = parsed->Verb();
  if (verb == L"open") return devices.Open(*parsed);
  if (verb == L"play") return devices.Play(*parsed);
  if (verb == L"stop") return devices.Stop(*parsed);
  if (verb == L"close") return devices.Close(*parsed);
  return MCIERR_UNRECOGNIZED_COMMAND;
}
