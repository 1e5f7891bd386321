/*
 * Advances two visual effects by the frame's scaled time. New particles start around the object's
 * world position and then move on their own, so moving the emitter leaves those already in flight
 * alone. A trail samples the object's position into a queue ordered oldest first, which lets it
 * expire points from the front.
 */
#include "platform/Effects.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace engine {

void ParticleSystem::Start() {
    if (playOnStart) Play();
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float ang = (direction + VisualRandom::Range(-spread / 2, spread / 2)) * 3.14159265f / 180.0f;
        float sp = speed * VisualRandom::Range(0.7f, 1.3f);
        p.pos = {origin.x + VisualRandom::Range(-emitBox.x / 2, emitBox.x / 2),
                 origin.y + VisualRandom::Range(-emitBox.y / 2, emitBox.y / 2)};
        p.vel = {std::cos(ang) * sp, std::sin(ang) * sp};
        p.life = lifetime * VisualRandom::Range(0.8f, 1.2f);
        p.rotation = VisualRandom::Range(0.0f, 360.0f);
        p.spin = VisualRandom::Range(-90.0f, 90.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime;
    if (playing_ && rate > 0) {
        // The fraction of a particle is carried to the next frame: at rate 10 and 1/60 s, carry_
        // grows by about 0.17, so one particle appears about every sixth frame. Particles refused
        // at maxParticles are not owed later.
        carry_ += rate * dt;
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Emit(n);
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void TrailRenderer::Update() {
    float dt = Time::deltaTime;
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > lifetime) points_.pop_front();
    Vector2 pos = transform().position().xy();
    // A resting object adds no points, so its trail ages away until a single fresh point restarts
    // it.
    if (points_.empty() || Vector2::Distance(points_.back().pos, pos) > 0.02f) points_.push_back({pos, 0});
    if (points_.size() > 256) points_.pop_front();
}

}  // namespace engine
