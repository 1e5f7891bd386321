#pragma once
#include <string>

namespace engine {

// Why the preference store cannot keep the game's progress right now: a kind the interface words for the
// player (its texts live in the assets) and a detail for the developer log.
struct SaveProblem {
    enum class Kind {
        None,
        DiskFull,        // the file system has no room
        ReadOnlyFile,    // the save file is not writable
        ReadOnlyFolder,  // the folder around it is not writable
        IoError,         // the disk reported an error
        CannotOpen,      // the file cannot be opened at all; the store lives in memory
        InUse,           // another copy of the game holds the file
        NewerVersion,    // written by a newer version of the game; never written by this one
        FileMoved,       // the file was removed or replaced while the game ran
    };
    Kind kind = Kind::None;
    std::string detail;

    bool Any() const { return kind != Kind::None; }
    // The key of the player's text for this kind ("save-problem.disk-full", ...); empty for None.
    static const char* TextKey(Kind kind);
};

}  // namespace engine
