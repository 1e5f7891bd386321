#pragma once
#include <cstdint>
#include <map>
#include <string>

// One campaign as the bot plays it: how it ended and the run's figures at that moment, and when it last
// moved (a run that stops moving is stuck).
class SimRun {
public:
    enum class Outcome { Playing, Won, Lost, Stuck };

    // The figures a run's line reports.
    struct Figures {
        int32_t day = 1;
        int32_t health = 0;
        int32_t money = 0;
    };

    // Game seconds without progress after which a run is stuck; a battle turn plays far faster.
    static constexpr float STUCK_SECONDS = 600.0f;

    // Game time moves on by `seconds`.
    void Tick(float seconds);
    // Something happened (a scene opened, a unit was placed, a turn was played, a button pressed).
    void NoteProgress() { sinceProgress_ = 0; }
    bool IsStuck() const { return sinceProgress_ > STUCK_SECONDS; }
    // A tally the summary totals over the runs (what a handler wants to know, such as credits spent in
    // shops), by its name.
    void Count(const std::string& name, int64_t amount) { tallies_[name] += amount; }
    const std::map<std::string, int64_t>& Tallies() const { return tallies_; }
    // What keeps the run from going on, as far as a handler can tell; said on the stuck line.
    void SetBlocker(std::string why) { blocker_ = std::move(why); }
    const std::string& Blocker() const { return blocker_; }

    // Ends the run; the first ending stands.
    void Finish(Outcome outcome, const Figures& figures);
    bool Finished() const { return outcome_ != Outcome::Playing; }
    Outcome GetOutcome() const { return outcome_; }
    const Figures& GetFigures() const { return figures_; }
    float GameSeconds() const { return gameSeconds_; }

    static const char* OutcomeName(Outcome outcome);
    // The stored run's figures now.
    static Figures StoredFigures();
    // A won campaign's: the run is deleted as the final battle is won, so they come from its victory record.
    static Figures WonFigures();

private:
    Outcome outcome_ = Outcome::Playing;
    Figures figures_;
    float sinceProgress_ = 0;
    float gameSeconds_ = 0;
    std::string blocker_;
    std::map<std::string, int64_t> tallies_;
};
