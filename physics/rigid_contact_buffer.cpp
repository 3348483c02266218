/*
 * Reset rewinds the write cursor to the array start; AddContacts advances it, moving count records
 * from free to written.
 */
#include "physics/rigid_contact_buffer.h"

#include "physics/rigid_contact.h"

void RigidContactBuffer::Reset(unsigned maxContacts) {
  contactsLeft = static_cast<std::int32_t>(maxContacts);
  contactCount = 0;
  contacts = contactArray;
}

void RigidContactBuffer::AddContacts(unsigned count) {
  contactsLeft -= static_cast<std::int32_t>(count);
  contactCount += count;
  contacts += count;
}
