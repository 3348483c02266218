#pragma once
// The multimedia command-string interface, the part the game uses: open an MP3
// or a WAVE file, play it, stop it, close it. Sound goes through SDL2_mixer;
// without an audio device every command still answers with an error code and
// nothing else happens.
#include "platform/win32/win_types.h"

using MCIERROR = DWORD;

// Error codes as the command interface numbers them (0 is success).
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = MCIERR_BASE + 3;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_DEVICE_OPEN = MCIERR_BASE + 9;
constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = MCIERR_BASE + 11;
constexpr MCIERROR MCIERR_MISSING_STRING_ARGUMENT = MCIERR_BASE + 13;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = MCIERR_BASE + 33;
constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = MCIERR_BASE + 36;
constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = MCIERR_BASE + 38;
constexpr MCIERROR MCIERR_INVALID_FILE = MCIERR_BASE + 40;

// Commands: "open FILE [type mpegvideo|waveaudio] [alias NAME]", "play NAME",
// "stop NAME", "close NAME", where NAME is the file as opened or its alias and a
// name with spaces is written in double quotes. Keywords ignore case. The return
// buffer, when given, receives an empty string; the callback window is not used.
// "type waveaudio" opens RIFF WAVE files only; "type mpegvideo", or no type, opens
// MP3 streams and WAVE files. Any other file is an invalid file.
MCIERROR mciSendStringW(LPCWSTR command, LPWSTR returnString, UINT returnLength, HWND callback);
