#pragma once
// The single-instance hand-over at start-up, over a seam so it is tested without a second process.
#include "platform/instance_system.h"

namespace sondral {

enum class StartDecision { RunThisInstance, HandedOver };

// Hands over to a running bar (unless it is leaving with its farewell splash up), or lets this start run.
StartDecision DecideStart(InstanceSystem& system);

}  // namespace sondral
