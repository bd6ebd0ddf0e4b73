#pragma once
// The computer's tests answer the tutorial's questions with the shared stand-in.
#include "tests/game/House/FakeRoomTutorial.h"
