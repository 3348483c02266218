/*
 * Defines an event with no payload. Its constructor stamps the creation time, and VClone returns a
 * new instance with a new time.
 */
#include "events/evt_data_request_start_game.h"

const std::string EvtData_Request_Start_Game::sk_EventName = "EvtData_Request_Start_Game";

EvtData_Request_Start_Game::EvtData_Request_Start_Game() : BaseEventData(std::chrono::steady_clock::now()) {}

std::shared_ptr<IEventData> EvtData_Request_Start_Game::VClone() const {
  return std::make_shared<EvtData_Request_Start_Game>();
}
