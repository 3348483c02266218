#pragma once
// Text conversions shared by the engine: narrow (UTF-8) <-> wide, and the one
// float-to-text rule every debug dump uses.
#include <string>

// Throws std::range_error("bad conversion") on malformed UTF-8.
std::wstring ToWide(const std::string& narrow);
// Throws std::range_error("bad conversion") on a value that is not a code point.
std::string ToNarrow(const std::wstring& wide);
// Fixed notation with `precision` decimals, trailing zeros cut, but one digit
// kept after the point: 2 -> "2.0", 1.5 -> "1.5".
std::string FloatToString(float value, int precision);
