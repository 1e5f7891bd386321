/*
 * Turns queued sound requests into finished clips, either at once on the calling thread or one
 * after another on a single worker thread. Queue picks the path from the mode; in worker mode jobs
 * collect in one shared state until Begin starts the thread, which fills each clip and then clears
 * its pending flag. One mutex guards the queue, mode, progress and failures, and it is not held
 * while a sound is being made. The worker's failures are kept as text until Poll, Wait or Stop
 * logs them.
 */
#include "platform/audio/SoundLoader.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/AudioRender.h"
#include "platform/Log.h"
#include "platform/audio/synth/Synth.h"

namespace engine {
namespace {

struct Job {
    std::shared_ptr<AudioClip> clip;
    std::string kind, source, cacheDir;
    double work = 0;
};

// What a job costs, in seconds of sound rendered: a track is its loop's length, an effect about a second;
// reading a cached file is next to nothing.
double WorkOf(const Job& job, bool render) {
    if (!render) return 0.01;
    if (job.kind != "music") return 1.0;
    synth::MusicInfo info;
    std::string ignored;
    // A 90 s track weighs 90 and an effect 1, so finishing the effect first puts that pair at
    // 1/91. A track that cannot be described, or lasts 1 s or less, counts as 30.
    return synth::DescribeMusic(job.source, info, ignored) && info.seconds > 1 ? info.seconds : 30.0;
}

struct State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;
    // Once started it must be joined through Stop before the program ends: destroying a joinable
    // std::thread terminates the process.
    std::thread worker;
    bool started = false, stopping = false, busy = false;
    SoundLoader::Mode mode = SoundLoader::Mode::Now;
    SoundLoader::Progress progress;
    std::vector<std::pair<std::string, std::string>> failures;  // path, error: logged on the main thread
};
State& S() {
    static State s;
    return s;
}

// A sound whose rendered file is not in the cache is rendered, which takes long enough to show.
bool NeedsRendering(const Job& job) {
    if (job.cacheDir.empty()) return true;
    std::error_code ec;
    // A failed check reads as "does not exist", so the job counts as one to render.
    return !std::filesystem::exists(synth::CacheFilePath(job.kind, job.source, job.cacheDir), ec);
}

void Make(AudioClip& clip, const Job& job, std::string& error, bool& ok) {
    ok = RenderAudio(job.kind, job.source, job.cacheDir, clip, error);
    if (!ok) clip.missing = true;
}

void LogFailure(const std::string& path, const std::string& error) {
    Log::Once("audio:" + path, "Sound \"" + path + "\" could not be made: " + error);
}

void WorkerLoop() {
    auto& s = S();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
            // Tested before the queue, so a stop leaves the remaining jobs for Stop to deal with.
            if (s.stopping) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            // Set under the same lock as the pop; otherwise Wait could see an empty queue and an
            // idle worker while this sound is still being made.
            s.busy = true;
        }
        std::string error;
        bool ok = false;
        Make(*job.clip, job, error, ok);
        // Comes after Make: the release store publishes the samples and the missing flag to a
        // thread that reads pending with acquire.
        job.clip->pending->store(false, std::memory_order_release);
        {
            std::lock_guard lock(s.mutex);
            if (!ok) s.failures.emplace_back(job.clip->path, error);
            ++s.progress.done;
            s.progress.doneWork += job.work;
            s.busy = false;
        }
        s.idle.notify_all();
    }
}

}  // namespace

void SoundLoader::SetMode(Mode mode) {
    std::lock_guard lock(S().mutex);
    S().mode = mode;
}

SoundLoader::Mode SoundLoader::GetMode() {
    std::lock_guard lock(S().mutex);
    return S().mode;
}

void SoundLoader::Queue(std::shared_ptr<AudioClip> clip, std::string kind, std::string source, std::string cacheDir) {
    Job job{std::move(clip), std::move(kind), std::move(source), std::move(cacheDir)};
    auto& s = S();
    // GetMode takes the mutex itself, and std::mutex is not recursive, so this check has to stay
    // outside the lock.
    if (GetMode() != Mode::Worker) {
        std::string error;
        bool ok = false;
        Make(*job.clip, job, error, ok);
        if (!ok) LogFailure(job.clip->path, error);
        return;
    }
    const bool render = NeedsRendering(job);
    job.work = WorkOf(job, render);
    // Must exist before the push, because the worker dereferences it as soon as it has made the
    // clip.
    job.clip->pending = std::make_shared<std::atomic<bool>>(true);
    {
        std::lock_guard lock(s.mutex);
        // With 3 of 3 done, the next clip starts again at 0 of 1 instead of showing 3 of 4.
        if (s.progress.done >= s.progress.total) s.progress = {};  // a new batch
        ++s.progress.total;
        s.progress.totalWork += job.work;
        s.progress.rendering = s.progress.rendering || render;
        s.queue.push_back(std::move(job));
    }
    s.wake.notify_one();
}

void SoundLoader::Begin() {
    auto& s = S();
    std::deque<Job> now;
    {
        std::lock_guard lock(s.mutex);
        if (s.started || s.mode != Mode::Worker) return;
        try {
            // The new thread blocks on the mutex held here, so it cannot read stopping before it
            // is cleared below.
            s.worker = std::thread(WorkerLoop);
            s.started = true;
            s.stopping = false;
            return;
        } catch (const std::system_error&) {
            // No threads here (a browser without them): from now on sounds are made when asked for, and
            // those already asked for are made now, the first frame being on screen.
            s.mode = Mode::Now;
            now.swap(s.queue);
            s.progress = {};
        }
    }
    for (auto& job : now) {
        std::string error;
        bool ok = false;
        Make(*job.clip, job, error, ok);
        job.clip->pending->store(false, std::memory_order_release);
        if (!ok) LogFailure(job.clip->path, error);
    }
}

void SoundLoader::Poll() {
    std::vector<std::pair<std::string, std::string>> failures;
    {
        std::lock_guard lock(S().mutex);
        failures.swap(S().failures);
    }
    for (auto& [path, error] : failures) LogFailure(path, error);
}

void SoundLoader::Wait() {
    Begin();
    auto& s = S();
    {
        std::unique_lock lock(s.mutex);
        // If no thread could be started, Begin has already made the queued clips itself, and
        // waiting for a worker would never end.
        s.idle.wait(lock, [&] { return !s.started || (s.queue.empty() && !s.busy); });
    }
    Poll();
}

void SoundLoader::Stop() {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    // Joined without the lock, which the worker needs to record the sound it is finishing.
    if (s.worker.joinable()) s.worker.join();
    std::deque<Job> left;
    {
        std::lock_guard lock(s.mutex);
        left.swap(s.queue);
        s.started = false;
        s.stopping = false;
        s.busy = false;
        s.progress = {};
    }
    s.idle.notify_all();
    // Never made: they stay silent, and say so if anyone asks.
    for (auto& job : left) {
        job.clip->missing = true;
        job.clip->pending->store(false, std::memory_order_release);
    }
    Poll();
}

SoundLoader::Progress SoundLoader::GetProgress() {
    std::lock_guard lock(S().mutex);
    return S().progress;
}

}  // namespace engine
