#pragma once

// The scene "GeneralSelectionMenu": five portraits, the selected general's texts and relics, the promotion
// picker and Confirm, which starts a new run and opens the battle.
void BuildGeneralSelectionScene();
// Registers the builder under "GeneralSelectionMenu".
void RegisterGeneralSelectionScene();
