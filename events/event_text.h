#pragma once
// Pieces shared by the events' text serialisation and debug text forms.
#include <iosfwd>

#include "events/i_event_data.h"
#include "platform/math/directx_math.h"

// The three lines every event's text form starts with: type id, name, time stamp.
void WriteEventHeading(std::ostream& stream, const IEventData& event);

// The 16 values row by row, each followed by one space, in the stream's own formatting.
void WriteMatrixValues(std::ostream& stream, const DirectX::XMFLOAT4X4& matrix);
void ReadMatrixValues(std::istream& stream, DirectX::XMFLOAT4X4& matrix);
