#pragma once

// The battle scene "GameScene": the camera over the board, the board, the controller, the speed controls,
// the interface and the scene flow. The controller restores the army from the store when it starts.
void BuildBattleScene();
// Registers the builder under "GameScene".
void RegisterBattleScene();
