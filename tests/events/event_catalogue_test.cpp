// The twenty event classes: ids, names, payloads, text serialisation, text forms, clones.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "events/event_factory.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_destroy_particle_component.h"
#include "events/evt_data_destroy_particle_contact_generator.h"
#include "events/evt_data_destroy_particle_force_generator.h"
#include "events/evt_data_end_thrust.h"
#include "events/evt_data_environment_loaded.h"
#include "events/evt_data_modified_render_component.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_actor.h"
#include "events/evt_data_new_particle_component.h"
#include "events/evt_data_new_particle_contact_generator.h"
#include "events/evt_data_new_particle_force_generator.h"
#include "events/evt_data_new_render_component.h"
#include "events/evt_data_new_smoke_component.h"
#include "events/evt_data_request_destroy_actor.h"
#include "events/evt_data_request_new_actor.h"
#include "events/evt_data_request_start_game.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "events/evt_data_start_thrust.h"
#include "events/evt_data_update_tick.h"
#include "events/i_event_manager.h"

using DirectX::XMFLOAT4X4;

namespace {

// Lets each catalogue entry build its class with the default constructor through the same
// std::function type.
template <typename T>
std::shared_ptr<IEventData> Make() {
  return std::make_shared<T>();
}

// One row per event class: id is the expected type id, checked against both a built instance and
// classConstant, which is the class's own sk_EventType.
struct CatalogueEntry {
  std::function<std::shared_ptr<IEventData>()> make;
  EventTypeId id;
  EventTypeId classConstant;
  const char* name;
};

// Built once on first use and shared by every test. EvtData_Update_Tick is made with explicit
// times through a lambda rather than through Make.
const std::vector<CatalogueEntry>& Catalogue() {
  static const std::vector<CatalogueEntry> kEntries = {
      {Make<EvtData_New_Actor>, 0xe86c7c31, EvtData_New_Actor::sk_EventType, "EvtData_New_Actor"},
      {Make<EvtData_Move_Actor>, 0xeeaa0a40, EvtData_Move_Actor::sk_EventType, "EvtData_Move_Actor"},
      {Make<EvtData_Destroy_Actor>, 0x77dd2b3a, EvtData_Destroy_Actor::sk_EventType, "EvtData_Destroy_Actor"},
      {Make<EvtData_New_Render_Component>, 0xaf4aff75, EvtData_New_Render_Component::sk_EventType,
       "EvtData_New_Render_Component"},
      {Make<EvtData_Modified_Render_Component>, 0x80fe9766, EvtData_Modified_Render_Component::sk_EventType,
       "EvtData_Modified_Render_Component"},
      {Make<EvtData_Environment_Loaded>, 0x8e2ad6e6, EvtData_Environment_Loaded::sk_EventType,
       "EvtData_Environment_Loaded"},
      {Make<EvtData_Request_New_Actor>, 0x40378c64, EvtData_Request_New_Actor::sk_EventType,
       "EvtData_Request_New_Actor"},
      {[] { return std::make_shared<EvtData_Update_Tick>(0.5f, 2.0f); }, 0xf0f5d183, EvtData_Update_Tick::sk_EventType,
       "EvtData_Update_Tick"},
      {Make<EvtData_Request_Destroy_Actor>, 0xf5395770, EvtData_Request_Destroy_Actor::sk_EventType,
       "EvtData_Request_Destroy_Actor"},
      {Make<EvtData_StartThrust>, 0x1d62d48c, EvtData_StartThrust::sk_EventType, "EvtData_StartThrust"},
      {Make<EvtData_EndThrust>, 0xe60f88a4, EvtData_EndThrust::sk_EventType, "EvtData_EndThrust"},
      {Make<EvtData_Request_Start_Game>, 0x11f2b19d, EvtData_Request_Start_Game::sk_EventType,
       "EvtData_Request_Start_Game"},
      {Make<EvtData_Sphere_Particle_Contact>, 0xbd210ebb, EvtData_Sphere_Particle_Contact::sk_EventType,
       "EvtData_Sphere_Particle_Contact"},
      {Make<EvtData_New_Smoke_Component>, 0xc2dcf0ec, EvtData_New_Smoke_Component::sk_EventType,
       "EvtData_New_Smoke_Component"},
      {Make<EvtData_New_Particle_Component>, 0x4e170c71, EvtData_New_Particle_Component::sk_EventType,
       "EvtData_New_Particle_Component"},
      {Make<EvtData_New_Particle_Contact_Generator>, 0xd191e882, EvtData_New_Particle_Contact_Generator::sk_EventType,
       "EvtData_New_Particle_Contact_Generator"},
      {Make<EvtData_New_Particle_Force_Generator>, 0xd535f215, EvtData_New_Particle_Force_Generator::sk_EventType,
       "EvtData_New_Particle_Force_Generator"},
      {Make<EvtData_Destroy_Particle_Component>, 0x3118ee5d, EvtData_Destroy_Particle_Component::sk_EventType,
       "EvtData_Destroy_Particle_Component"},
      {Make<EvtData_Destroy_Particle_Contact_Generator>, 0x8de6e016,
       EvtData_Destroy_Particle_Contact_Generator::sk_EventType, "EvtData_Destroy_Particle_Contact_Generator"},
      {Make<EvtData_Destroy_Particle_Force_Generator>, 0xa2d9b463,
       EvtData_Destroy_Particle_Force_Generator::sk_EventType, "EvtData_Destroy_Particle_Force_Generator"},
  };
  return kEntries;
}

// Distinct values in several cells, with a last row of 10, -20, 30.5, so a swapped, dropped or
// rounded element shows up in the written text and in the comparisons.
XMFLOAT4X4 SampleMatrix() { return XMFLOAT4X4(1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0.25f, 0, 10, -20, 30.5f, 1); }

// Captures only what VWriteTo puts out, which is the serialised payload without the heading of the
// text form.
std::string Written(const IEventData& event) {
  std::ostringstream out;
  event.VWriteTo(out);
  return out.str();
}

template <typename T>
std::string TextForm(const T& event) {
  std::ostringstream out;
  out << event;
  return out.str();
}

// Rebuilds the three heading lines that every text form starts with: the type id in decimal, the
// type name, and the creation time as nanoseconds since the steady clock epoch. This lets tests
// compare whole texts.
std::string Heading(const IEventData& event) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(event.VGetCreationTime().time_since_epoch());
  return "Event type id: " + std::to_string(event.VGetTypeId()) + "\nEvent name: " + event.VGetTypeName() +
         "\nEvent time stamp: " + std::to_string(ns.count()) + "ns\n";
}

// Spins until steady_clock has moved past stamp, so a clone made afterwards must get a strictly
// later creation time. Without it, a coarse clock could give both events the same tick and fail
// the EXPECT_GT below.
void WaitForClockToPass(std::chrono::steady_clock::time_point stamp) {
  while (std::chrono::steady_clock::now() <= stamp) {
  }
}

// Exact float comparison is intended: every sample value is exactly representable in float, so
// copies and text round trips must reproduce it exactly.
void ExpectMatrixEq(const XMFLOAT4X4& actual, const XMFLOAT4X4& expected) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) EXPECT_EQ(actual.m[row][column], expected.m[row][column]);
}

}  // namespace

TEST(EventCatalogueTest, TwentyClassesWithFixedIdsAndNames) {
  // A new event class must be added here and the count raised, or this check fails first.
  ASSERT_EQ(Catalogue().size(), 20u);
  std::vector<EventTypeId> seen;
  for (const CatalogueEntry& entry : Catalogue()) {
    SCOPED_TRACE(entry.name);
    const auto event = entry.make();
    EXPECT_EQ(event->VGetTypeId(), entry.id);
    EXPECT_EQ(entry.classConstant, entry.id);
    EXPECT_EQ(event->VGetTypeName(), entry.name);
    // Each id is searched for among the earlier rows, so two classes sharing an id fail here.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), entry.id), seen.end()) << "duplicate id";
    seen.push_back(entry.id);
  }
}

TEST(EventCatalogueTest, ClonesKeepClassAndGetAFreshTimeStamp) {
  for (const CatalogueEntry& entry : Catalogue()) {
    SCOPED_TRACE(entry.name);
    const auto original = entry.make();
    WaitForClockToPass(original->VGetCreationTime());
    const auto clone = original->VClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), original.get());
    EXPECT_EQ(clone->VGetTypeId(), entry.id);
    EXPECT_GT(clone->VGetCreationTime(), original->VGetCreationTime());
    // The clone writes the same payload text, so cloning keeps the data and changes only the time
    // stamp.
    EXPECT_EQ(Written(*clone), Written(*original));
  }
}

TEST(EventCatalogueTest, ClonesCarryThePayload) {
  const EvtData_Move_Actor move(7, SampleMatrix());
  const auto moveClone = std::static_pointer_cast<EvtData_Move_Actor>(move.VClone());
  EXPECT_EQ(moveClone->GetActorId(), 7u);
  ExpectMatrixEq(moveClone->GetMatrix(), SampleMatrix());

  auto owner = std::make_shared<int>(0);
  // The aliasing constructor gives a shared_ptr that shares owner's control block while pointing
  // at nothing. No SceneNode is needed, and identity can still be checked by ownership.
  const std::shared_ptr<SceneNode> node(owner, nullptr);  // shares ownership, never dereferenced
  const EvtData_New_Render_Component render(3, 44, node);
  const auto renderClone = std::static_pointer_cast<EvtData_New_Render_Component>(render.VClone());
  EXPECT_EQ(renderClone->GetActorId(), 3u);
  EXPECT_EQ(renderClone->GetComponentId(), 44u);
  const auto clonedNode = renderClone->GetSceneNode();
  EXPECT_FALSE(clonedNode.owner_before(node) || node.owner_before(clonedNode));  // the same node is shared

  int storage = 0;
  // The pointer is only stored and compared, never dereferenced, so any address serves.
  Particle* particle = reinterpret_cast<Particle*>(&storage);
  const auto particleClone =
      std::static_pointer_cast<EvtData_New_Particle_Component>(EvtData_New_Particle_Component(9, particle).VClone());
  EXPECT_EQ(particleClone->GetParticle(), particle);

  const auto contact =
      std::static_pointer_cast<EvtData_Sphere_Particle_Contact>(EvtData_Sphere_Particle_Contact(4, 5).VClone());
  EXPECT_EQ(contact->GetActor1Id(), 4u);
  EXPECT_EQ(contact->GetActor2Id(), 5u);
}

TEST(EventCatalogueTest, RequestNewActorCloneHasViewIdZero) {
  const XMFLOAT4X4 matrix = SampleMatrix();
  const EvtData_Request_New_Actor request("actors/pers.xml", &matrix, 12, 7);
  EXPECT_EQ(request.GetViewId(), 7u);
  const auto clone = std::static_pointer_cast<EvtData_Request_New_Actor>(request.VClone());
  // Unlike the other fields, the view id is not carried over: the clone has 0 where the original
  // had 7.
  EXPECT_EQ(clone->GetViewId(), 0u);
  EXPECT_EQ(clone->GetActorResource(), "actors/pers.xml");
  EXPECT_EQ(clone->GetServerActorId(), 12u);
  ASSERT_NE(clone->GetInitialTransform(), nullptr);
  ExpectMatrixEq(*clone->GetInitialTransform(), matrix);
}

TEST(EventCatalogueTest, DefaultPayloads) {
  const EvtData_Move_Actor move;
  EXPECT_EQ(move.GetActorId(), 0u);
  ExpectMatrixEq(move.GetMatrix(), XMFLOAT4X4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));

  const EvtData_Request_New_Actor request;
  EXPECT_EQ(request.GetActorResource(), "");
  EXPECT_EQ(request.GetInitialTransform(), nullptr);
  // With no server actor given, the id is 0xFFFFFFFF rather than 0, while the view id is 0.
  EXPECT_EQ(request.GetServerActorId(), 0xFFFFFFFFu);
  EXPECT_EQ(request.GetViewId(), 0u);

  EXPECT_EQ(EvtData_StartThrust().GetThrust(), 0.0f);
  EXPECT_EQ(EvtData_New_Particle_Component().GetParticle(), nullptr);
  EXPECT_EQ(EvtData_New_Particle_Force_Generator().GetGenerator(), nullptr);
  EXPECT_EQ(EvtData_New_Smoke_Component().GetSceneNode(), nullptr);
}

TEST(EventCatalogueTest, RequestNewActorFromAnXmMatrixHasAnInitialTransform) {
  const XMFLOAT4X4 matrix = SampleMatrix();
  // XMLoadFloat4x4 turns the matrix into an XMMATRIX, and the constructor taking one must store it
  // back as an initial transform with the same sixteen values.
  const EvtData_Request_New_Actor request("a.xml", DirectX::XMLoadFloat4x4(&matrix), 1, 2);
  ASSERT_NE(request.GetInitialTransform(), nullptr);
  ExpectMatrixEq(*request.GetInitialTransform(), matrix);
}

TEST(EventCatalogueTest, SettersChangeOnlyTheActorId) {
  EvtData_StartThrust start(1, 2.5f);
  start.SetActorId(8);
  EXPECT_EQ(start.GetActorId(), 8u);
  EXPECT_EQ(start.GetThrust(), 2.5f);
  EvtData_EndThrust end(1);
  end.SetActorId(9);
  EXPECT_EQ(end.GetActorId(), 9u);
}

// Written text of each class that has one, and the event a read of that text rebuilds.
TEST(EventCatalogueTest, WrittenTextAndReadBack) {
  struct Case {
    std::shared_ptr<IEventData> event;
    std::string text;
    std::shared_ptr<IEventData> blank;
  };
  // The texts show each class's own format: values separated by spaces, most with a trailing space
  // and Destroy_Actor with none. Modified_Render_Component writes only its actor id 6, not the 77.
  // Request_New_Actor writes the resource, a 0 for no transform and the server id 7, but not the
  // view id 3.
  const std::vector<Case> cases = {
      {std::make_shared<EvtData_New_Actor>(3, 4), "3 4 ", Make<EvtData_New_Actor>()},
      {std::make_shared<EvtData_Destroy_Actor>(42), "42", Make<EvtData_Destroy_Actor>()},
      {std::make_shared<EvtData_Modified_Render_Component>(6, 77), "6", Make<EvtData_Modified_Render_Component>()},
      {std::make_shared<EvtData_Request_Destroy_Actor>(5), "5 ", Make<EvtData_Request_Destroy_Actor>()},
      {std::make_shared<EvtData_StartThrust>(2, 1.5f), "2 1.5 ", Make<EvtData_StartThrust>()},
      {std::make_shared<EvtData_EndThrust>(11), "11 ", Make<EvtData_EndThrust>()},
      {std::make_shared<EvtData_Sphere_Particle_Contact>(8, 9), "8 9 ", Make<EvtData_Sphere_Particle_Contact>()},
      {std::make_shared<EvtData_Move_Actor>(1, SampleMatrix()), "1 1.5 0 0 0 0 2 0 0 0 0 0.25 0 10 -20 30.5 1 ",
       Make<EvtData_Move_Actor>()},
      {std::make_shared<EvtData_Request_New_Actor>("drop.xml", nullptr, 7, 3), "drop.xml 0 7 ",
       Make<EvtData_Request_New_Actor>()},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.event->VGetTypeName());
    EXPECT_EQ(Written(*test.event), test.text);
    std::istringstream in(test.text);
    // Reading into a default-made instance and writing again must give the same text, which checks
    // both directions without depending on getters.
    test.blank->VReadFrom(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(Written(*test.blank), test.text);
  }
}

TEST(EventCatalogueTest, ReadBackRestoresTheAccessors) {
  EvtData_Move_Actor move;
  // Here the getters themselves are checked after a read, including the sixteen matrix values
  // taken from text.
  std::istringstream moveText(Written(EvtData_Move_Actor(13, SampleMatrix())));
  move.VReadFrom(moveText);
  EXPECT_EQ(move.GetActorId(), 13u);
  ExpectMatrixEq(move.GetMatrix(), SampleMatrix());

  const XMFLOAT4X4 matrix = SampleMatrix();
  EvtData_Request_New_Actor request;
  std::istringstream requestText(Written(EvtData_Request_New_Actor("spawn.xml", &matrix, 21, 5)));
  request.VReadFrom(requestText);
  EXPECT_EQ(request.GetActorResource(), "spawn.xml");
  EXPECT_EQ(request.GetServerActorId(), 21u);
  EXPECT_EQ(request.GetViewId(), 0u);  // the view id is not written
  ASSERT_NE(request.GetInitialTransform(), nullptr);
  ExpectMatrixEq(*request.GetInitialTransform(), matrix);

  EvtData_Request_New_Actor without;
  std::istringstream withoutText("drop.xml 0 7 ");
  // A 0 where the transform flag goes leaves the initial transform null, and the 7 that follows is
  // still read as the server actor id.
  without.VReadFrom(withoutText);
  EXPECT_EQ(without.GetInitialTransform(), nullptr);
  EXPECT_EQ(without.GetServerActorId(), 7u);
}

TEST(EventCatalogueTest, BareActorIdsRunTogether) {
  std::ostringstream out;
  EvtData_Destroy_Actor(12).VWriteTo(out);
  EvtData_Modified_Render_Component(34, 1).VWriteTo(out);
  // Destroy_Actor writes no separator, so 12 followed by 34 gives the single number 1234; such
  // texts cannot be concatenated and read back apart.
  EXPECT_EQ(out.str(), "1234");
}

TEST(EventCatalogueTest, ResourceWithWhiteSpaceDoesNotReadBackAsOneWord) {
  EvtData_Request_New_Actor request;
  std::istringstream in(Written(EvtData_Request_New_Actor("my actor.xml", nullptr, 7, 0)));
  request.VReadFrom(in);
  // The resource is read as one whitespace-delimited word, so my actor.xml comes back as my.
  EXPECT_EQ(request.GetActorResource(), "my");
}

TEST(EventCatalogueTest, PayloadFreeAndPointerEventsWriteNothing) {
  auto owner = std::make_shared<int>(0);
  // Classes carrying only pointers, times or nothing at all write empty text, including
  // Update_Tick despite its two times.
  const std::vector<std::shared_ptr<IEventData>> events = {
      Make<EvtData_Environment_Loaded>(),
      std::make_shared<EvtData_Update_Tick>(0.25f, 3.0f),
      Make<EvtData_Request_Start_Game>(),
      std::make_shared<EvtData_New_Render_Component>(1, 2, std::shared_ptr<SceneNode>(owner, nullptr)),
      std::make_shared<EvtData_New_Smoke_Component>(1, nullptr),
      std::make_shared<EvtData_New_Particle_Component>(1, nullptr),
      std::make_shared<EvtData_New_Particle_Contact_Generator>(1, nullptr),
      std::make_shared<EvtData_New_Particle_Force_Generator>(1, nullptr),
      std::make_shared<EvtData_Destroy_Particle_Component>(1),
      std::make_shared<EvtData_Destroy_Particle_Contact_Generator>(1),
      std::make_shared<EvtData_Destroy_Particle_Force_Generator>(1),
  };
  for (const auto& event : events) EXPECT_EQ(Written(*event), "") << event->VGetTypeName();
}

TEST(EventCatalogueTest, TextFormsOfPayloadEvents) {
  const EvtData_New_Actor newActor(3, 4);
  EXPECT_EQ(TextForm(newActor), Heading(newActor) + "Event actor id: 3\nEvent view id: 4\n");

  const EvtData_Update_Tick tick(0.25f, 3.0f);
  // 0.25 keeps both decimals, while 3.0f is shown as 3.0 rather than 3.
  EXPECT_EQ(TextForm(tick), Heading(tick) + "Event delta time: 0.25\nEvent total time: 3.0\n");

  const EvtData_Sphere_Particle_Contact contact(8, 9);
  EXPECT_EQ(TextForm(contact), Heading(contact) + "Event actor1 id: 8\nEvent actor2 id: 9\n");

  const EvtData_Environment_Loaded loaded;
  // With no payload, the text form is the heading alone.
  EXPECT_EQ(TextForm(loaded), Heading(loaded));

  const EvtData_New_Particle_Force_Generator generator(15, nullptr);
  // The force generator's text shows only the actor id; the null generator pointer is not printed.
  EXPECT_EQ(TextForm(generator), Heading(generator) + "Event actor id: 15\n");
}

TEST(EventCatalogueTest, TextFormsWithAMatrix) {
  // Each element takes six characters with one decimal, four elements per row, and the matrix
  // block ends with an empty line.
  const std::string identity =
      "   1.0   0.0   0.0   0.0\n"
      "   0.0   1.0   0.0   0.0\n"
      "   0.0   0.0   1.0   0.0\n"
      "   0.0   0.0   0.0   1.0\n";
  const EvtData_Move_Actor move;
  EXPECT_EQ(TextForm(move), Heading(move) + "Event actor id: 0\nEvent matrix: \n" + identity + "\n");

  // With no transform, the flag prints as 0 and the identity matrix is still printed in its place.
  const EvtData_Request_New_Actor request("drop.xml", nullptr, 7, 3);
  EXPECT_EQ(TextForm(request), Heading(request) +
                                   "Event server actorId id: 7\n"
                                   "Event actor resource: drop.xml\n"
                                   "Event has initial transform: 0\n"
                                   "Event initial transform matrix: \n" +
                                   identity + "\n");
}

TEST(EventCatalogueTest, TextFormKeepsTheCallersFormatting) {
  std::ostringstream out;
  out << std::hex << std::boolalpha;
  out << EvtData_Destroy_Actor(255);
  // Destroy_Actor's id 0x77dd2b3a appears in decimal as 2010983226, and 255 stays 255 despite
  // std::hex; the caller's hex and boolalpha flags are still set afterwards.
  EXPECT_NE(out.str().find("Event type id: 2010983226\n"), std::string::npos);
  EXPECT_NE(out.str().find("Event actor id: 255\n"), std::string::npos);
  EXPECT_TRUE(out.flags() & std::ios_base::hex);
  EXPECT_TRUE(out.flags() & std::ios_base::boolalpha);
}

// What the engine's event registration does with the global factory.
TEST(EventCatalogueTest, FactoryMakesRegisteredEventsByTypeId) {
  // Registrations go into the process-wide EventFactory and stay there for later tests in the same
  // run.
  EventFactory.Register<EvtData_Environment_Loaded>(EvtData_Environment_Loaded::sk_EventType,
                                                    EvtData_Environment_Loaded::sk_EventName);
  EventFactory.Register<EvtData_New_Actor>(EvtData_New_Actor::sk_EventType, EvtData_New_Actor::sk_EventName);
  EventFactory.Register<EvtData_Move_Actor>(EvtData_Move_Actor::sk_EventType, EvtData_Move_Actor::sk_EventName);
  EventFactory.Register<EvtData_Destroy_Actor>(EvtData_Destroy_Actor::sk_EventType,
                                               EvtData_Destroy_Actor::sk_EventName);
  EventFactory.Register<EvtData_Request_New_Actor>(EvtData_Request_New_Actor::sk_EventType,
                                                   EvtData_Request_New_Actor::sk_EventName);
  // The Move_Actor id from the catalogue yields a default-made Move_Actor with actor id 0.
  const auto made = IEventManager::MakeEvent(0xeeaa0a40);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->VGetTypeId(), EvtData_Move_Actor::sk_EventType);
  EXPECT_EQ(std::static_pointer_cast<EvtData_Move_Actor>(made)->GetActorId(), 0u);
  EXPECT_EQ(EventFactory.GetName(0x40378c64), "EvtData_Request_New_Actor");
  // StartThrust was never registered here, so its id yields null rather than an event.
  EXPECT_EQ(IEventManager::MakeEvent(EvtData_StartThrust::sk_EventType), nullptr);
}
