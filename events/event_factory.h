#pragma once
#include "events/i_event_data.h"
#include "events/object_factory.h"

// The one process-wide event factory, filled by the engine's event registration.
extern ObjectFactory<IEventData, EventTypeId> EventFactory;
