#pragma once

// Leaves the engine as a fresh process would find it: no objects, routines, shakes, input or queued events.
// The battle sandbox and the simulator start and end each battle or run with it.
void ResetEngineState();
