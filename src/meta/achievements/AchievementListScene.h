#pragma once

// The achievement list scene "AchievementScene": header, back button, and the panels its manager lays out.
void BuildAchievementListScene();
void RegisterAchievementListScene();
