/*
 * Keeps the global manager pointer, which constructors may claim and destructors release, and
 * builds events through the global factory.
 */
#include "events/i_event_manager.h"

#include "events/event_factory.h"

namespace {

IEventManager* g_globalEventManager = nullptr;

}  // namespace

IEventManager::IEventManager(bool makeGlobal) {
  if (makeGlobal) g_globalEventManager = this;
}

IEventManager::~IEventManager() {
  // A manager that has since been replaced as global leaves the slot alone.
  if (g_globalEventManager == this) g_globalEventManager = nullptr;
}

std::shared_ptr<IEventData> IEventManager::MakeEvent(EventTypeId type) {
  return std::shared_ptr<IEventData>(EventFactory.Create(type));
}

IEventManager* CurrentEventManager() { return g_globalEventManager; }
