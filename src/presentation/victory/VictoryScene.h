#pragma once

// The scene "Victory": its builder and its registration.
void BuildVictoryScene();
void RegisterVictoryScene();
