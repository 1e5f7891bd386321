#pragma once
#include <deque>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace engine {

// A simple particle emitter; particles live in world space.
class ParticleSystem : public Component {
public:
    ParticleSystem() { MarkPresentationOnly(); }
    struct Particle {
        Vector2 pos, vel;
        float age = 0, life = 1, rotation = 0, spin = 0;
    };
    SpritePtr sprite;
    float rate = 10;          // particles per second while playing
    float lifetime = 1;       // seconds
    float speed = 1;          // world units per second
    float spread = 30;        // degrees around `direction`
    float direction = 90;     // degrees, 0 = +x
    Vector2 gravity{0, 0};
    float startSize = 0.2f, endSize = 0.1f;
    Color startColor = Color::White(), endColor{1, 1, 1, 0};
    Vector2 emitBox{0, 0};    // random start offset within this box
    int sortingOrder = 100;
    int maxParticles = 300;
    bool playOnStart = false;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void Emit(int count);
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float carry_ = 0;
};

// Leaves a fading ribbon behind a moving object.
class TrailRenderer : public Component {
public:
    TrailRenderer() { MarkPresentationOnly(); }
    float width = 0.08f;
    float lifetime = 0.3f;
    Color color{1, 1, 1, 0.8f};
    int sortingOrder = 90;
    struct Point {
        Vector2 pos;
        float age;
    };
    const std::deque<Point>& points() const { return points_; }
    void Update() override;
    void Clear() { points_.clear(); }

private:
    std::deque<Point> points_;
};

}  // namespace engine
