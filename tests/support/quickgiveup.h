#ifndef QUICKGIVEUP_H
#define QUICKGIVEUP_H

// While it lives, a frame the device leaves unanswered is given up after read tick 12,
// in about a second instead of the program's eight seconds; the budget goes
// back when it ends, also when a test fails early. The transport takes the budget
// before the commands queued after it, so create it before the command that goes
// unanswered.
class QuickGiveUp
{
public:
    QuickGiveUp();
    ~QuickGiveUp();
    QuickGiveUp(const QuickGiveUp &) = delete;
    QuickGiveUp &operator=(const QuickGiveUp &) = delete;

    static constexpr int Tick = 12;
};

#endif // QUICKGIVEUP_H
