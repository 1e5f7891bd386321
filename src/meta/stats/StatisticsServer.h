#pragma once
#include <string>

#include "battle/BattleRun.h"
#include "meta/stats/StatisticsEndpoint.h"
#include "platform/Object.h"
#include "platform/Routine.h"

// The statistics upload: when a run ends, won or lost, one signed record of it is posted to the statistics
// endpoint. Fire and forget: the outcome is one log line, nothing waits for it, nothing is retried, and a
// scene left before the answer drops it unlogged. Off, with one log line, while the settings file names no
// endpoint or the player switched it off.
class StatisticsServer {
public:
    // The upload routine for `record`. Every value is read now, before the caller deletes the run; the caller
    // starts it on its own scene object.
    static engine::Routine PushStats(const RunStatistics& record);
    // PushStats started on `owner`, on real time (a paused game still hears back).
    static void Push(const engine::Object* owner, const RunStatistics& record);
    // MD5 of the text's UTF-8 bytes, 32 lowercase hex digits.
    static std::string Md5Sum(const std::string& strToEncrypt);

    // The port and the timeouts; tests point the upload at a local server and wait less.
    struct Options {
        int port = StatisticsEndpoint::PORT;
        long connectTimeoutSeconds = 10;
        long timeoutSeconds = 30;
        // Runs that are no player's (the simulator's bot) send nothing.
        bool suppressed = false;
    };
    static void SetOptions(const Options& options);
    static Options GetOptions();
};
