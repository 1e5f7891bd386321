#include "platform/AudioRender.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/audio/synth/Synth.h"

namespace engine {
namespace {

// Shorter sounds are simply read: a mapping only pays for itself on a long track.
constexpr uint64_t kMapAtLeastBytes = 1 << 20;

// Points the clip at its cache file's samples, mapped read-only. false when the file is not good (or small).
bool MapCached(std::string_view kind, std::string_view source, const std::string& cacheDir, AudioClip& out) {
#ifdef __EMSCRIPTEN__
    return false;  // the browser's files live in memory already
#endif
    if (cacheDir.empty()) return false;
    const std::string path = synth::CacheFilePath(kind, source, cacheDir);
    synth::PcmLayout layout;
    std::string ignored;
    if (!synth::CheckPcmFile(path, layout, ignored) || layout.count * sizeof(int16_t) < kMapAtLeastBytes) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t length = static_cast<size_t>(layout.dataOffset + layout.count * sizeof(int16_t));
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return false;
    out.mapping = std::shared_ptr<const void>(base, [length](const void* p) { ::munmap(const_cast<void*>(p), length); });
    out.mappedSamples = reinterpret_cast<const int16_t*>(static_cast<const char*>(base) + layout.dataOffset);
    out.mappedCount = static_cast<size_t>(layout.count);
    out.sampleRate = layout.sampleRate;
    out.channels = layout.channels;
    out.samples.clear();
    out.samples.shrink_to_fit();
    return true;
}

}  // namespace

bool RenderAudio(std::string_view kind, std::string_view source, const std::string& cacheDir, AudioClip& out,
                 std::string& error) {
    if (kind == "music" && MapCached(kind, source, cacheDir, out)) return true;
    synth::Pcm pcm;
    if (!synth::RenderCached(kind, source, cacheDir, pcm, error)) return false;
    out.sampleRate = pcm.sampleRate;
    out.channels = pcm.channels;
    out.samples = std::move(pcm.samples);
    // Just rendered and written: played from the file, the rendered copy goes.
    if (kind == "music") MapCached(kind, source, cacheDir, out);
    return true;
}

}  // namespace engine
