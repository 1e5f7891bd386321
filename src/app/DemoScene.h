#pragma once

// A small scene that shows the engine at work: animated units, a text with an inline icon,
// a button that plays a sound.
void RegisterDemoScene();
