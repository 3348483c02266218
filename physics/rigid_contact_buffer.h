#pragma once
// Bookkeeping for contact generators filling a caller-provided array of
// contacts: where the next record goes, how many are free and how many are
// written. It does not check bounds: a generator tests HasMoreContacts before
// writing and never writes more than contactsLeft records.
#include <cstdint>

class RigidContact;

struct RigidContactBuffer {
  RigidContact* contactArray = nullptr;
  RigidContact* contacts = nullptr;
  std::int32_t contactsLeft = 0;
  std::uint32_t contactCount = 0;

  void Reset(unsigned maxContacts);
  bool HasMoreContacts() const { return contactsLeft > 0; }
  // After a generator wrote count records at contacts.
  void AddContacts(unsigned count);
};
