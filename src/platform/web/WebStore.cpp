#include "platform/web/WebStore.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace engine::web {
namespace {

bool scheduled = false;

void Flush(void*) {
    scheduled = false;
    // WebPre.js keeps one flush in flight and queues the next.
    EM_ASM({ if (Module.trenchlineSync) Module.trenchlineSync(); });
}

int OnCommit(void*) {
    if (!scheduled) {
        scheduled = true;
        emscripten_async_call(&Flush, nullptr, 0);
    }
    return 0;  // never veto the commit
}

}  // namespace

void SyncAfterCommits(sqlite3* db) {
    if (db) sqlite3_commit_hook(db, &OnCommit, nullptr);
}

}  // namespace engine::web
