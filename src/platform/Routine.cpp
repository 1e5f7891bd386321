/*
 * Runs coroutines from a frame-by-frame walk over a shared list of entries. Each entry holds the
 * outermost routine and a leaf, the handle to resume next: awaiting a sub-routine moves the leaf
 * down, and the sub-routine's final suspend moves it back up. While a coroutine runs, its entry is
 * `current`, which is how a wait awaiter finds where to record its wait. Step tests that wait and
 * resumes the leaf once it is met. Stop and StopAll only mark entries; Step erases them after its
 * walk.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {
namespace {

enum class WaitKind { None, Seconds, Realtime, Frame, Until };

struct Entry {
    RoutineId id = 0;
    Routine top;
    Routine::Handle leaf{};
    std::shared_ptr<LifeToken> owner;
    const Object* ownerPtr = nullptr;
    bool unscaled = false;
    bool finished = false;
    WaitKind wait = WaitKind::None;
    float remaining = 0.0f;
    long long waitFrame = 0;
    std::function<bool()> until;
};

struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    RoutineId nextId = 1;
    Entry* current = nullptr;  // the routine being resumed
};
State& S() {
    static State s;
    return s;
}

void Resume(Entry& e) {
    // A resumed routine may call Start, which resumes another entry inside this call. Restoring
    // the previous one lets the outer routine's next wait land on its own entry.
    Entry* prev = S().current;
    S().current = &e;
    // Cleared before resuming, because the awaiter sets the next wait during the resume and
    // clearing later would wipe it.
    e.wait = WaitKind::None;
    e.leaf.resume();
    S().current = prev;
    if (e.top.Done()) e.finished = true;
}

void SetWait(WaitKind kind, float seconds) {
    Entry* e = S().current;
    if (!e) return;
    e->wait = kind;
    e->remaining = seconds;
    e->waitFrame = Time::frameCount;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (Handle p = h.promise().parent) {
        // The leaf moves before control does, so a wait the parent makes next resumes the parent
        // and not the finished child.
        if (Entry* e = S().current) e->leaf = p;
        return p;
    }
    return std::noop_coroutine();
}

// The error stops here: the coroutine goes on to its final suspend, and an awaiting parent
// continues as if the sub-routine had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error(std::string("routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    h_.promise().parent = awaiting;
    if (Entry* e = S().current) e->leaf = h_;
    return h_;
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const noexcept { SetWait(WaitKind::Seconds, seconds); }
void WaitSecondsRealtime::await_suspend(std::coroutine_handle<>) const noexcept {
    SetWait(WaitKind::Realtime, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept { SetWait(WaitKind::Frame, 0); }
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    SetWait(WaitKind::Until, 0);
    if (Entry* e = S().current) e->until = condition;
}

RoutineId Routines::Start(const Object* owner, Routine routine, bool unscaled) {
    if (routine.Done()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = S().nextId++;
    // Taken before the move, which leaves `routine` with a null handle.
    e->leaf = routine.handle();
    e->top = std::move(routine);
    if (owner) e->owner = owner->Life();
    e->ownerPtr = owner;
    e->unscaled = unscaled;
    // Entries live on the heap, so this pointer holds even if the resumed routine starts others
    // and the vector grows.
    Entry* raw = e.get();
    S().entries.push_back(std::move(e));
    Resume(*raw);
    return raw->id;
}

void Routines::Stop(RoutineId id) {
    for (auto& e : S().entries)
        if (e->id == id) e->finished = true;
}

void Routines::StopAll(const Object* owner) {
    for (auto& e : S().entries)
        if (e->ownerPtr == owner) e->finished = true;
}

bool Routines::IsRunning(RoutineId id) {
    for (auto& e : S().entries)
        if (e->id == id) return !e->finished && (!e->owner || e->owner->alive);
    return false;
}

void Routines::Step(float scaledDelta, float realDelta, bool paused) {
    auto& s = S();
    // Routines started during the walk lie beyond n and get their first step in the next call.
    size_t n = s.entries.size();
    for (size_t i = 0; i < n && i < s.entries.size(); ++i) {
        Entry* e = s.entries[i].get();
        if (e->finished) continue;
        if (e->owner && !e->owner->alive) {
            e->finished = true;
            continue;
        }
        if (paused && !e->unscaled) continue;
        if (e->waitFrame == Time::frameCount && e->wait != WaitKind::Until) continue;  // set this frame
        float dt = e->unscaled ? realDelta : scaledDelta;
        bool ready = false;
        switch (e->wait) {
            case WaitKind::None:
            case WaitKind::Frame: ready = true; break;
            // WaitSeconds(0.5f) set in frame 10 with deltas of 0.25 is skipped in frame 10, has
            // 0.25 left in frame 11 and resumes in frame 12.
            case WaitKind::Seconds:
                if (e->unscaled) {
                    e->remaining -= realDelta;
                } else {
                    e->remaining -= dt;
                }
                ready = e->remaining <= 0.0f;
                break;
            case WaitKind::Realtime:
                e->remaining -= realDelta;
                ready = e->remaining <= 0.0f;
                break;
            case WaitKind::Until: ready = !e->until || e->until(); break;
        }
        if (ready) Resume(*e);
    }
    // Entries are removed after the walk so resumed routines can start new ones safely.
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(),
                                   [](const auto& e) { return e->finished || (e->owner && !e->owner->alive); }),
                    s.entries.end());
}

size_t Routines::Count() { return S().entries.size(); }

void Routines::Clear() { S().entries.clear(); }

}  // namespace engine

