// Keeps the browser's copy of the saved data current: the store's files live on IDBFS, which the page
// mounts and loads before the game starts; this flushes it to IndexedDB after each committed write.
#pragma once

struct sqlite3;

namespace engine::web {

// Every commit on `db` schedules one flush, run once the current task is over (the commit is done then).
void SyncAfterCommits(sqlite3* db);

}  // namespace engine::web
