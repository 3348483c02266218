/*
 * Writes the text pieces that events share: a three-line heading, and a 4x4 matrix as 16 values
 * that are read back in the same row order.
 */
#include "events/event_text.h"

#include <istream>
#include <ostream>

void WriteEventHeading(std::ostream& stream, const IEventData& event) {
  // The steady clock's epoch is unspecified, so this number only compares events within one run.
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(event.VGetCreationTime().time_since_epoch());
  stream << std::dec << "Event type id: " << event.VGetTypeId() << std::endl;
  stream << "Event name: " << event.VGetTypeName() << std::endl;
  stream << "Event time stamp: " << sinceEpoch.count() << "ns" << std::endl;
}

void WriteMatrixValues(std::ostream& stream, const DirectX::XMFLOAT4X4& matrix) {
  for (const auto& row : matrix.m) {
    for (const float value : row) stream << value << " ";
  }
}

void ReadMatrixValues(std::istream& stream, DirectX::XMFLOAT4X4& matrix) {
  for (auto& row : matrix.m) {
    for (float& value : row) stream >> value;
  }
}
