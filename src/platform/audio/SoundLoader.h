#pragma once
// Makes the game's sounds off the main thread, so no frame waits for a sound: a clip handed out before it is
// made stays silent (not Ready) until the worker has read it from the cache or rendered it. The worker starts
// after the first frame; what it has to render (not merely read) is reported as progress for the screen.
#include <memory>
#include <string>

#include "platform/Resources.h"

namespace engine {

class SoundLoader {
public:
    enum class Mode {
        Now,     // made on the caller's thread before LoadAudio returns (tests, tools)
        Worker,  // made on the worker, after the first frame (a windowed game)
        Off,     // never made: the clip is only checked to exist (headless runs, where nothing plays)
    };
    static void SetMode(Mode mode);
    static Mode GetMode();

    // Queues a clip of `kind` ("sfx" or "music") made from `source`; `clip` is not Ready until it is made.
    static void Queue(std::shared_ptr<AudioClip> clip, std::string kind, std::string source, std::string cacheDir);
    // The worker may start (the engine calls it once the first frame is on screen).
    static void Begin();
    // Main thread, every frame: logs what failed to be made.
    static void Poll();
    // Blocks until everything queued is made (starting the worker if it has not started).
    static void Wait();
    // Stops the worker after the sound it is making; clips not made stay silent. Back to a fresh state.
    static void Stop();

    struct Progress {
        int done = 0;    // of the clips queued since the loader was last idle
        int total = 0;
        bool rendering = false;  // one of them is not in the cache and has to be rendered
        // The same, each clip counted by about how long it takes: the seconds of sound it renders.
        double doneWork = 0, totalWork = 0;
        bool Busy() const { return rendering && done < total; }
        float Fraction() const { return totalWork > 0 ? static_cast<float>(doneWork / totalWork) : 1.0f; }
    };
    static Progress GetProgress();
};

}  // namespace engine
