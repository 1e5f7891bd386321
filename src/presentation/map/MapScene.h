#pragma once

// The campaign map scene "MapScene": the scene flow, the audio source and the map's controller, which lays
// the map out on the canvas from the stored run when it starts.
void BuildMapScene();
// Registers the builder under "MapScene".
void RegisterMapScene();
