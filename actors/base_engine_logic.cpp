/*
 * Runs the actor side of the game logic. Init makes the factory and subscribes to destroy
 * requests. VBuildActor builds through the factory, then indexes the actor by id, by name and by
 * each component type. VDestroyActor announces the actor, removes it from the indexes and breaks
 * it up. Level loading reads the file, builds up to kMaxLevelActors entries, queues a new-actor
 * event for each, then calls AfterLevelBuilt on all of them. The destructor destroys actors
 * without events, then unsubscribes and drops the physics.
 */
#include "actors/base_engine_logic.h"

#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/i_engine_physics.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "engine/report_error.h"
#include "engine/xml_file.h"
#include "events/delegate.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_actor.h"
#include "events/evt_data_request_destroy_actor.h"
#include "events/evt_data_request_new_actor.h"
#include "events/i_event_manager.h"

namespace {

constexpr const char* kNoName = "NoName";
// The view id of actors a level builds for every view.
constexpr std::uint32_t kAllViews = 0xFFFFFFFFu;

// Subscribing and unsubscribing both build the delegate here, from the same object and member
// function.
EventDelegate DestroyRequestListener(BaseEngineLogic* logic) {
  return EventDelegate::Bind<BaseEngineLogic, &BaseEngineLogic::OnRequestDestroyActor>(logic);
}

}  // namespace

BaseEngineLogic::BaseEngineLogic() : m_processRunner(std::make_unique<ProcessRunner>()) {
  m_randomSource.ReseedFromDevice();
}

BaseEngineLogic::~BaseEngineLogic() {
  while (!m_views.empty()) m_views.pop_front();

  // Teardown sends no destroy events: the scenes and the physics go with the logic.
  for (auto& [id, actor] : m_actors) actor->Destroy();
  // Each actor's component cycle is already broken, so dropping the map's strong references
  // releases the actors.
  m_actors.clear();
  m_actorsByName.clear();
  m_actorsByComponent.clear();

  // Only a subscription Init actually made is undone, and only if an event manager still exists at
  // teardown.
  if (m_destroyListenerSubscribed) {
    if (IEventManager* events = CurrentEventManager()) {
      events->VUnsubscribe(DestroyRequestListener(this), EvtData_Request_Destroy_Actor::sk_EventType);
    }
  }
  m_physics.reset();
}

bool BaseEngineLogic::Init() {
  // The factory is made through the virtual, so a derived logic can return a factory with more
  // component types registered.
  m_actorFactory = VMakeActorFactory();
  if (IEventManager* events = CurrentEventManager()) {
    if (events->VSubscribe(DestroyRequestListener(this), EvtData_Request_Destroy_Actor::sk_EventType)) {
      m_destroyListenerSubscribed = true;
    }
  }
  return true;
}

std::unique_ptr<ActorFactory> BaseEngineLogic::VMakeActorFactory() { return std::make_unique<ActorFactory>(); }

void BaseEngineLogic::StartProcess(std::shared_ptr<Process> process) {
  if (m_processRunner) m_processRunner->Attach(std::move(process));
}

std::string BaseEngineLogic::GetActorXml(ActorId id) {
  const std::shared_ptr<Actor> actor = VFindActor(id).lock();
  return actor ? actor->ToXmlString() : std::string();
}

IEnginePhysics* BaseEngineLogic::VGetPhysics() { return m_physics.get(); }

std::weak_ptr<Actor> BaseEngineLogic::VFindActor(ActorId id) {
  const auto found = m_actors.find(id);
  if (found == m_actors.end()) return {};
  return found->second;
}

std::weak_ptr<Actor> BaseEngineLogic::VGetActorByName(const std::string& name) {
  const auto found = m_actorsByName.find(name);
  if (found == m_actorsByName.end()) return {};
  return found->second;
}

const BaseEngineLogic::ActorIdSet& BaseEngineLogic::VGetActorsWithComponent(ComponentTypeId id) {
  // Returning a static empty set avoids operator[], which would insert an entry and make
  // VHasActorsWithComponent true.
  static const ActorIdSet kNoActors;
  const auto found = m_actorsByComponent.find(id);
  return found == m_actorsByComponent.end() ? kNoActors : found->second;
}

// Entries are never erased, so this is true even for a type whose set has been emptied by
// destroys.
bool BaseEngineLogic::VHasActorsWithComponent(ComponentTypeId id) { return m_actorsByComponent.contains(id); }

std::shared_ptr<Actor> BaseEngineLogic::VBuildActor(const std::string& resource, TiXmlElement* overrides,
                                                    const DirectX::XMFLOAT4X4* initialTransform, ActorId requestedId) {
  if (!m_actorFactory) return {};
  // Refused before it is built: a built actor has already announced its scene
  // nodes and particles, which nobody would take back.
  if (requestedId != 0 && m_actors.contains(requestedId)) return {};

  std::shared_ptr<Actor> actor =
      m_actorFactory->CreateActorFromFile(resource, overrides, initialTransform, requestedId);
  // A failed build leaves all three indexes untouched.
  if (!actor) return actor;
  IndexActor(actor);
  return actor;
}

std::shared_ptr<Actor> BaseEngineLogic::VBuildActor(const std::string& resource, TiXmlElement* overrides,
                                                    DirectX::FXMMATRIX initialTransform, ActorId requestedId) {
  DirectX::XMFLOAT4X4 stored;
  DirectX::XMStoreFloat4x4(&stored, initialTransform);
  return VBuildActor(resource, overrides, &stored, requestedId);
}

void BaseEngineLogic::IndexActor(const std::shared_ptr<Actor>& actor) {
  const ActorId id = actor->GetId();
  m_actors.emplace(id, actor);
  // The first actor of a name keeps it.
  if (actor->GetName() != kNoName) m_actorsByName.emplace(actor->GetName(), actor);
  // operator[] creates a type's id set the first time an actor has that component type.
  for (const auto& [componentId, component] : actor->GetComponents()) m_actorsByComponent[componentId].insert(id);
}

void BaseEngineLogic::VDestroyActor(ActorId id) {
  // Listeners drop the actor's nodes and particles while it can still be found.
  if (IEventManager* events = CurrentEventManager()) {
    // The event goes out even for an unknown id, because the lookup comes after it.
    events->VDispatchNow(std::make_shared<EvtData_Destroy_Actor>(id));
  }

  const auto found = m_actors.find(id);
  if (found == m_actors.end()) return;
  // The local strong copy keeps the actor alive through Destroy and the erase below, until this
  // function returns.
  const std::shared_ptr<Actor> actor = found->second;

  // Only the entry that holds this actor goes: another live actor of the same
  // name keeps its entry, and an entry left under a name the actor had before an
  // override renamed it goes too.
  std::erase_if(m_actorsByName, [&actor](const auto& entry) { return entry.second == actor; });
  // The id leaves each set, but an emptied set stays in the map.
  for (const auto& [componentId, component] : actor->GetComponents()) m_actorsByComponent[componentId].erase(id);

  // Destroy runs before the erase, so the components release their owner pointers and the actor is
  // freed when the local copy goes.
  actor->Destroy();
  m_actors.erase(id);
}

void BaseEngineLogic::VApplyActorOverrides(ActorId id, TiXmlElement* overrides) {
  if (!m_actorFactory) return;
  const auto found = m_actors.find(id);
  if (found == m_actors.end()) return;
  m_actorFactory->ApplyActorOverrides(found->second, overrides);
}

void BaseEngineLogic::VUpdate(float totalSeconds, float elapsedSeconds) {
  m_lifetime += elapsedSeconds;
  // Processes run first every frame, in every state, before the state switch.
  m_processRunner->UpdateAll(elapsedSeconds);

  switch (m_state) {
    // The Starting state lasts one update: the first frame moves to the main menu, which loads the
    // start level.
    case LogicState_Starting: VSetLogicState(LogicState_MainMenu); break;
    case LogicState_Running:
      if (m_physics) {
        // No sub-steps: a long frame moves the world by the cap only.
        m_physics->VStepPhysics(elapsedSeconds <= kMaxPhysicsStep ? elapsedSeconds : kMaxPhysicsStep);
        // Transforms are synced right after the step, so the views and actors updated below see
        // this frame's physics.
        m_physics->VSyncTransforms();
      }
      break;
    default: break;
  }

  for (const std::shared_ptr<IEngineView>& view : m_views) view->VUpdate(elapsedSeconds);
  // Actors update in hash-map order, so an actor cannot count on another having updated first this
  // frame.
  for (const auto& [id, actor] : m_actors) actor->Update(elapsedSeconds);
}

void BaseEngineLogic::VSetLogicState(int state) {
  if (state == LogicState_MainMenu) {
    // m_state is set before the start level loads, so code that runs during the load already sees
    // the main menu.
    m_state = LogicState_MainMenu;
    if (g_engine != nullptr && !g_engine->VLoadStartLevel()) g_engine->RequestQuitOnFailure();
  }
  m_state = state;
}

void BaseEngineLogic::VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) {
  if (!view) return;
  // Ids are list positions at attach time, so after a detach one may repeat.
  const int viewId = static_cast<int>(m_views.size());
  m_views.push_back(view);
  view->VAttach(viewId, actorId);
  // The view gets its id and actor before VRestore runs.
  view->VRestore();
}

// list::remove compares the shared_ptrs, so only entries holding this same view object are
// removed.
void BaseEngineLogic::VDetachView(std::shared_ptr<IEngineView> view) { m_views.remove(view); }

TiXmlElement* BaseEngineLogic::LoadLevelDocument(TiXmlDocument& document, const char* file) {
  if (file == nullptr) return nullptr;
  // A level that cannot be read is the end of the game's course: say which and why.
  std::string error;
  if (!XmlFile::Load(document, file, &error)) {
    ReportError("Failed to load the level \"" + std::string(file) + "\": " + error + ".");
    return nullptr;
  }
  // The caller owns the document, so the returned root is valid only while that document lives.
  return document.RootElement();
}

void BaseEngineLogic::BuildLevelActors(TiXmlElement* root) {
  TiXmlElement* actors = root->FirstChildElement("Actors");
  if (actors == nullptr) {
    ContentNotice("Level \"" + XmlFile::NameOf(root) + "\" has no <Actors> under its root <" + root->ValueStr() +
                  ">: the level is empty" + (root->ValueStr() == "Actor" ? " (is it an actor file?)" : ""));
    return;
  }
  // Said before the build, which takes a while for many actors.
  long long total = 0;
  // Counting first lets the notice give the total and the number cut. For example, 300 entries
  // leave 44 out past the first 256.
  for (TiXmlElement* element = actors->FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    ++total;
  }
  if (total == 0) {
    content_xml::Notice(actors, "<Actors> is empty: the level places no actors", "it is shown without any");
    return;
  }
  if (total > kMaxLevelActors) {
    ContentNotice("Level \"" + XmlFile::NameOf(root) + "\" places " + std::to_string(total) + " actors; the " +
                  std::to_string(total - kMaxLevelActors) + " past the first " + std::to_string(kMaxLevelActors) +
                  " are left out");
  }
  IEventManager* events = CurrentEventManager();
  std::vector<std::shared_ptr<Actor>> built;
  int placed = 0;
  // placed also counts entries that fail to build, so failed builds still use up the cap.
  for (TiXmlElement* element = actors->FirstChildElement(); element != nullptr && placed < kMaxLevelActors;
       element = element->NextSiblingElement(), ++placed) {
    const char* resource = element->Attribute("resource");
    // A missing resource attribute becomes an empty file name passed to the factory.
    const std::shared_ptr<Actor> actor = VBuildActor(resource != nullptr ? resource : "", element, nullptr, 0);
    if (!actor) continue;
    SayNameTaken(*actor, element);
    built.push_back(actor);
    // The event is queued, not dispatched, so listeners handle it when the queue is processed.
    if (events != nullptr) events->VEnqueue(std::make_shared<EvtData_New_Actor>(actor->GetId(), kAllViews));
  }
  // AfterLevelBuilt runs in a second pass, after every entry is built, so a component can find
  // actors placed after its own.
  for (const std::shared_ptr<Actor>& actor : built) actor->AfterLevelBuilt(*this);
}

void BaseEngineLogic::SayNameTaken(const Actor& actor, const TiXmlElement* entry) {
  if (actor.GetName() == kNoName) return;
  // The name index keeps the first actor of a name, so finding a different actor there means this
  // one's name was already taken.
  const std::shared_ptr<Actor> named = LockWeak(VGetActorByName(actor.GetName()));
  if (!named || named.get() == &actor) return;
  content_xml::Notice(entry, "an actor built before it has the same name",
                      "lookups by that name find the one built first");
}

bool BaseEngineLogic::VLoadLevel(const char* file) {
  TiXmlDocument document;
  TiXmlElement* root = LoadLevelDocument(document, file);
  if (root == nullptr) return false;

  BuildLevelActors(root);
  for (const std::shared_ptr<IEngineView>& view : m_views) {
    // Only human views are told here. VLoadLevelForView tells one given view instead.
    if (view->VGetViewType() == IEngineView::kHumanViewType) view->OnLevelLoaded(root);
  }
  return VOnLevelLoaded(root);
}

bool BaseEngineLogic::VLoadLevelForView(const char* file, std::shared_ptr<IEngineView> view) {
  TiXmlDocument document;
  TiXmlElement* root = LoadLevelDocument(document, file);
  if (root == nullptr) return false;

  BuildLevelActors(root);
  if (view) view->OnLevelLoaded(root);
  return VOnLevelLoaded(root);
}

bool BaseEngineLogic::VOnLevelLoaded(TiXmlElement* root) { return true; }

void BaseEngineLogic::OnRequestDestroyActor(std::shared_ptr<IEventData> event) {
  // The cast relies on the handler being subscribed only for the request-destroy event type.
  const auto& request = static_cast<const EvtData_Request_Destroy_Actor&>(*event);
  VDestroyActor(request.GetActorId());
}

void BaseEngineLogic::OnMoveActor(std::shared_ptr<IEventData> event) {
  const auto& move = static_cast<const EvtData_Move_Actor&>(*event);
  VMoveActor(move.GetActorId(), move.GetMatrixVector());
}

void BaseEngineLogic::OnRequestNewActor(std::shared_ptr<IEventData> event) {
  const auto& request = static_cast<const EvtData_Request_New_Actor&>(*event);
  const std::shared_ptr<Actor> actor =
      VBuildActor(request.GetActorResource(), nullptr, request.GetInitialTransform(), request.GetServerActorId());
  if (!actor) return;
  if (IEventManager* events = CurrentEventManager()) {
    // The new-actor event carries the request's view id, where level actors go to every view.
    events->VEnqueue(std::make_shared<EvtData_New_Actor>(actor->GetId(), request.GetViewId()));
  }
}
