// How a search that runs long lets the user see it and stop it. The search
// counts the work it does (about one unit per character it examines); every
// so often the progress is asked whether to go on, and once it says no the
// search gives up at once and reports no occurrence. The program's screen
// supplies the asking; the search itself knows nothing of screen or keys.
#pragma once

class SearchProgress {
public:
    virtual ~SearchProgress() = default;

    // Counts units of work; false once the search is to stop.
    bool advance(long long units) {
        work_ += units;
        if (work_ >= nextCheck_ && !stopped_) {
            nextCheck_ = work_ + checkInterval;
            stopped_ = !goOn();
        }
        return !stopped_;
    }
    // Whether the search was stopped: what it reported is then no answer.
    bool stopped() const { return stopped_; }

protected:
    // Asked once per checkInterval units of work: true to go on.
    virtual bool goOn() = 0;

private:
    static constexpr long long checkInterval = 1 << 16;
    long long work_ = 0, nextCheck_ = checkInterval;
    bool stopped_ = false;
};
