/*
 * Defines the one process-wide ObjectFactory keyed by EventTypeId.
 */
#include "events/event_factory.h"

ObjectFactory<IEventData, EventTypeId> EventFactory;
