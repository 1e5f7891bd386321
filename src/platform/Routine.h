#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace engine {

// A routine is a coroutine that waits in game time: `co_await WaitSeconds(0.5f);`, `co_await NextFrame();`,
// `co_await WaitUntil([]{ return ready; });`, `co_await OtherRoutine();`. It is owned by an object and ends
// with it. At time scale 0 routines do not advance (unless started unscaled).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Handle parent{};
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return h_; }

private:
    Handle h_{};
};

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

using RoutineId = unsigned long long;

class Routines {
public:
    // Starts the routine now (it runs until its first wait) and keeps it running until it ends or the owner is gone.
    static RoutineId Start(const Object* owner, Routine routine, bool unscaled = false);
    static void Stop(RoutineId id);
    static void StopAll(const Object* owner);
    static bool IsRunning(RoutineId id);
    // Advances every routine by one frame: scaled ones by `scaledDelta` (held at scale 0), unscaled by `realDelta`.
    static void Step(float scaledDelta, float realDelta, bool paused);
    static size_t Count();
    static void Clear();
};

}  // namespace engine
