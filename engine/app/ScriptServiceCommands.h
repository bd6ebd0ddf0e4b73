#pragma once
// The script commands that steer the desktop stand-ins of the ad service and the store, and read the log:
//
//   ads MODE                 the ad stand-in's mode (LocalAdService::ParseMode's words)
//   store MODE [ARG]         the store stand-in's mode ("late 3", "unavailable 5k_dc", "cancel", ...)
//   store deliver ID         a purchase of ID waiting in the store (reported now, or at the connection)
//   store currency CODE      every price in that ISO 4217 currency
//   expect-log "text"        some line logged since the script started contains the text
//
// Each fails the run when the installed service is not the stand-in.
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"

namespace engine {

bool IsServiceCommand(const std::string& verb);
// Empty when the command is well formed, else why not.
std::string CheckServiceCommand(const ScriptCommand& c);
// Empty on success, else the failure. `logged` holds the lines logged since the start.
std::string RunServiceCommand(const ScriptCommand& c, const std::vector<std::string>& logged);

} // namespace engine
