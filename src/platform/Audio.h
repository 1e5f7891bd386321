#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace engine {

// What actually makes sound. The null device only keeps time, so with no audio hardware everything still
// runs and `isPlaying` answers as it would.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice; returns its id (0 when nothing could play).
    virtual int Play(const AudioClipPtr& clip, float pitch, float volume, bool loop);
    virtual void SetVolume(int voice, float volume);
    virtual void Stop(int voice);
    virtual bool IsPlaying(int voice) const;
    virtual void Update(float realDelta);  // the engine calls it every frame
    virtual bool IsSilent() const { return true; }

protected:
    struct Voice {
        int id;
        AudioClipPtr clip;
        float pitch, volume, remaining;
        bool loop;
    };
    std::vector<Voice> voices_;
    int nextId_ = 1;
};

class Audio {
public:
    static AudioDevice& Device();
    static void SetDevice(std::unique_ptr<AudioDevice> device);
};

// A sound source on an object: plays a clip once at a pitch, or loops one at a volume. A one-shot asked for
// before its clip is made stays silent; a loop starts as soon as it can.
class AudioSource : public Component {
public:
    AudioSource() { MarkPresentationOnly(); }
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    void Play();                              // (re)starts `clip` from the beginning
    void Stop();
    void PlayOneShot(const AudioClipPtr& c);  // overlapping plays are allowed
    bool isPlaying() const;
    void SetVolume(float v);
    int oneShotCount = 0;  // how many one-shots this source has played (tests read it)
    float lastOneShotPitch = 1.0f;

    void Update() override;
    void OnDestroy() override;

private:
    int voice_ = 0;
    bool looping_ = false;  // a loop was asked for: it starts once its clip is made and the device is open
    float appliedVolume_ = -1;
    std::vector<int> oneShots_;
};

}  // namespace engine
