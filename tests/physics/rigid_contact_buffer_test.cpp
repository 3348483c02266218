/*
 * Tests RigidContactBuffer's bookkeeping over a caller-owned array. Reset(n) moves the write
 * cursor back to contactArray, sets contactCount to 0 and contactsLeft to n. AddContacts(k)
 * advances the cursor and the count by k and lowers contactsLeft by k. HasMoreContacts reports
 * whether any room is left.
 */
#include "physics/rigid_contact_buffer.h"

#include <gtest/gtest.h>

#include "physics/rigid_contact.h"

TEST(RigidContactBufferTest, CountsWhatGeneratorsWrite) {
  RigidContact records[3];
  RigidContactBuffer buffer;
  buffer.contactArray = records;

  // A limit of 0 gives a buffer that is full from the start.
  buffer.Reset(0);
  EXPECT_FALSE(buffer.HasMoreContacts());
  EXPECT_EQ(buffer.contacts, records);

  buffer.Reset(3);
  EXPECT_TRUE(buffer.HasMoreContacts());
  buffer.AddContacts(2);
  EXPECT_EQ(buffer.contacts, records + 2);
  EXPECT_EQ(buffer.contactCount, 2u);
  EXPECT_EQ(buffer.contactsLeft, 1);
  EXPECT_TRUE(buffer.HasMoreContacts());
  buffer.AddContacts(1);
  EXPECT_FALSE(buffer.HasMoreContacts());
  EXPECT_EQ(buffer.contactCount, 3u);

  // Resetting after a full buffer rewinds the cursor to the start of the same array.
  buffer.Reset(2);
  EXPECT_EQ(buffer.contacts, records);
  EXPECT_EQ(buffer.contactCount, 0u);
  EXPECT_EQ(buffer.contactsLeft, 2);
}
