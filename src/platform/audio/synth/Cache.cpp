// Disk cache of rendered sounds, so a start-up does not re-render unchanged definitions.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/synth/Dsp.h"
#include "platform/digest/FastHash.h"
#include "platform/audio/synth/Synth.h"

namespace engine::synth {

namespace {

// Version 2: the samples' checksum is taken a word at a time (files of version 1 are rendered again).
constexpr char kMagic[8] = {'T', 'L', 'P', 'C', 'M', '2', '\0', '\0'};

// Checks a cache file when it is read (a 12 MB track in about a millisecond).
uint64_t SamplesChecksum(const void* data, size_t size) { return FastHash(data, size); }

struct Header {
    char magic[8];
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t count;
    uint64_t checksum;  // SamplesChecksum: a truncated or damaged file is re-rendered
};

std::string HexName(uint64_t h) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Opens a cache file and reads its header; false (with the reason) unless the header is one of ours and the
// file's size is the one it gives. The size is checked before anything is allocated: a damaged count must not
// ask for gigabytes.
bool OpenPcmFile(const std::string& path, std::ifstream& f, Header& h, std::string& error) {
    f.open(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    f.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!f || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sampleRate < 1000 || h.sampleRate > 192000 ||
        h.channels < 1 || h.channels > 2 || h.count % h.channels != 0 ||
        h.count > static_cast<uint64_t>(kMaxMusicSeconds * 192000 * 2)) {
        error = path + ": not a sound cache file";
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != sizeof h + h.count * sizeof(int16_t)) {
        error = path + ": truncated or damaged";
        return false;
    }
    return true;
}

}  // namespace

std::string CacheFilePath(std::string_view kind, std::string_view sourceText, const std::string& cacheDir) {
    const char sep = '\0';
    uint64_t h = Fnv1a64(kind.data(), kind.size());
    h = Fnv1a64(&sep, 1, h);
    h = Fnv1a64(sourceText.data(), sourceText.size(), h);
    h = Fnv1a64(&sep, 1, h);
    h = Fnv1a64(kSynthVersion.data(), kSynthVersion.size(), h);
    return (std::filesystem::path(cacheDir) / (HexName(h) + ".pcm")).string();
}

bool WritePcmFile(const std::string& path, const Pcm& pcm, std::string& error) {
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sampleRate = static_cast<uint32_t>(pcm.sampleRate);
    h.channels = static_cast<uint32_t>(pcm.channels);
    h.count = pcm.samples.size();
    h.checksum = SamplesChecksum(pcm.samples.data(), pcm.samples.size() * sizeof(int16_t));
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(reinterpret_cast<const char*>(pcm.samples.data()),
                static_cast<std::streamsize>(pcm.samples.size() * sizeof(int16_t)));
        if (!f) {
            error = "cannot write " + temp;
            f.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool ReadPcmFile(const std::string& path, Pcm& out, std::string& error) {
    std::ifstream f;
    Header h{};
    if (!OpenPcmFile(path, f, h, error)) return false;
    std::vector<int16_t> samples(h.count);
    f.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(h.count * sizeof(int16_t)));
    if (!f || SamplesChecksum(samples.data(), samples.size() * sizeof(int16_t)) != h.checksum) {
        error = path + ": truncated or damaged";
        return false;
    }
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.channels = static_cast<int>(h.channels);
    out.samples = std::move(samples);
    return true;
}

bool CheckPcmFile(const std::string& path, PcmLayout& out, std::string& error) {
    std::ifstream f;
    Header h{};
    if (!OpenPcmFile(path, f, h, error)) return false;
    // The same sum as FastHash over the whole, a buffer (a multiple of 32 bytes) at a time.
    std::vector<char> buffer(1 << 16);
    FastHashStream sum;
    for (uint64_t left = h.count * sizeof(int16_t); left > 0 && f;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
        if (f.read(buffer.data(), static_cast<std::streamsize>(n))) sum.Add(buffer.data(), n);
        left -= n;
    }
    if (!f || sum.Finish() != h.checksum) {
        error = path + ": truncated or damaged";
        return false;
    }
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.channels = static_cast<int>(h.channels);
    out.count = h.count;
    out.dataOffset = sizeof h;
    return true;
}

bool RenderCached(std::string_view kind, std::string_view sourceText, const std::string& cacheDir, Pcm& out,
                  std::string& error) {
    if (kind != "sfx" && kind != "music") {
        error = "unknown sound kind '" + std::string(kind) + "' (sfx, music)";
        return false;
    }
    auto render = [&] {
        return kind == "sfx" ? RenderEffect(sourceText, out, error) : RenderMusic(sourceText, out, error);
    };
    if (cacheDir.empty()) return render();
    const std::string path = CacheFilePath(kind, sourceText, cacheDir);
    std::string ignored;
    if (ReadPcmFile(path, out, ignored)) return true;
    if (!render()) return false;
    // A cache that cannot be written only costs time on the next start.
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    WritePcmFile(path, out, ignored);
    return true;
}

}  // namespace engine::synth
