#pragma once

// The announcement scene "AchievementUnlocked": a picture, the headline, what was done and a next button.
void BuildAchievementUnlockedScene();
void RegisterAchievementUnlockedScene();
