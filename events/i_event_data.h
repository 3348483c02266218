#pragma once
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

// Fixed per event class; the key of the listener lists and of the event factory.
using EventTypeId = std::uint32_t;

// An event travels only inside std::shared_ptr<IEventData>; every listener of one
// delivery sees the same object.
class IEventData {
 public:
  virtual ~IEventData() = default;

  virtual EventTypeId VGetTypeId() const = 0;
  virtual std::chrono::steady_clock::time_point VGetCreationTime() const = 0;
  virtual void VWriteTo(std::ostream& out) const = 0;
  virtual void VReadFrom(std::istream& in) = 0;
  virtual std::shared_ptr<IEventData> VClone() const = 0;
  // The class's name string; it lives as long as the program.
  virtual const std::string& VGetTypeName() const = 0;
};
