#pragma once

// "ChoiceScene": one of the map's story events.
void BuildChoiceScene();
void RegisterChoiceScene();
