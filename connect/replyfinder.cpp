#include "replyfinder.h"

#include <cstring>

using namespace ReplyFinder;

namespace {
// How far some bytes stand at a place of the line.
enum class Fit {
    None,  // not there
    Cut,   // there as far as the line goes, which ends before or inside them
    Whole, // there in full
};

Fit fitAt(const QByteArray &line, int at, const char *bytes, int length)
{
    const int rest = line.size() - at;
    const int compared = qMin(rest, length);
    if (compared > 0 && std::memcmp(line.constData() + at, bytes, compared) != 0)
        return Fit::None;
    return rest >= length ? Fit::Whole : Fit::Cut;
}

// What a place of the line is judged to hold.
enum class State {
    Refuted, // no reply begins here
    Pending, // one may: the bytes to decide have not all come
    Taken,   // the reply begins here
};

struct Judged
{
    State state = State::Refuted;
    Verdict verdict;
};

Judged pending(bool checkEnd = false)
{
    Judged judged{State::Pending, {}};
    judged.verdict.waiting = true;
    judged.verdict.checkEnd = checkEnd;
    return judged;
}

class Survey
{
public:
    Survey(const Line &line, const Known &known) : line(line), known(known), bytes(line.bytes) {}

    Verdict verdict() const;

private:
    int length() const { return known.shape.length; }
    Fit fit(int at, const QByteArray &what) const { return fitAt(bytes, at, what.constData(), what.size()); }
    Fit fitLine(int at, int from, int count) const { return fitAt(bytes, at, bytes.constData() + from, count); }

    // A copy the device owes or repeats, as far as it stands at a place of the line.
    struct Copy
    {
        enum Kind { Owed, Other, Set } kind = Other;
        Fit fit = Fit::None;
        int length = 0;
    };
    // A run of known copies: where it ends, the next copy owed, whether the line ends
    // inside a copy there, and the last whole set nobody asked for that it passed over.
    struct Run
    {
        int end = 0;
        int nextOwed = 0;
        bool cut = false;
        QByteArray unaskedSet;
    };
    Run knownRun(int at, int nextOwed) const;
    Copy knownAt(int at, int nextOwed) const;
    Copy unaskedSetAt(int at) const;
    QVector<int> places(int due) const;
    Judged exact(int at) const;
    Fit explainedAfter(int from, int window) const;
    bool splitAtQuiet(int window) const;
    Judged paired(int at) const;
    Judged confirmed(int at, int window) const;
    int knownHead(int at) const;
    bool glued(int from, int length, int distance) const;

    const Line &line;
    const Known &known;
    const QByteArray &bytes;
};

// A run of whole copies of the answers owed to earlier sendings (in the order they are
// owed, from nextOwed), of replies passed on for other commands and of whole sets
// nobody asked for, from at on: from the line's start, it ends at the due place.
Survey::Run Survey::knownRun(int at, int nextOwed) const
{
    Run run{at, nextOwed, false, QByteArray()};
    while (run.end < bytes.size()) {
        const Copy copy = knownAt(run.end, run.nextOwed);
        if (copy.fit != Fit::Whole) {
            run.cut = copy.fit == Fit::Cut;
            break;
        }
        if (copy.kind == Copy::Set)
            run.unaskedSet = bytes.mid(run.end, copy.length);
        run.nextOwed += copy.kind == Copy::Owed ? 1 : 0;
        run.end += copy.length;
    }
    return run;
}

Survey::Copy Survey::knownAt(int at, int nextOwed) const
{
    Copy best;
    const auto consider = [&](Copy::Kind kind, const QByteArray &copy) {
        const Fit fit = this->fit(at, copy);
        if (fit > best.fit)
            best = {kind, fit, copy.size()};
    };
    if (nextOwed < known.owed.size())
        consider(Copy::Owed, known.owed.at(nextOwed));
    for (const QByteArray &other : known.others)
        consider(Copy::Other, other);
    if (at < line.sentAt) {
        for (const QByteArray &repeat : known.repeats)
            consider(Copy::Other, repeat);
    }
    const Copy set = unaskedSetAt(at);
    return set.fit > best.fit ? set : best;
}

// A whole set that does not begin like the reply awaited, framed as the device frames
// its answers, and seen again on the line or before: nobody asked for it. One seen once
// may be stray bytes that begin like a set, and 200 bytes passed over on a guess could
// end anywhere.
Survey::Copy Survey::unaskedSetAt(int at) const
{
    const Framing &framing = known.framing;
    const int set = at + framing.prefix.size();
    const int length = framing.prefix.size() + FrameRules::WholeSetLength + framing.suffix.size();
    const QByteArray copy = bytes.mid(at, length);
    if (fit(at, framing.prefix) != Fit::Whole || fit(set, FrameRules::WholeSetStart) != Fit::Whole
        || fit(set, known.shape.start) != Fit::None || copy.size() < length
        || fit(set + FrameRules::WholeSetLength, framing.suffix) != Fit::Whole)
        return Copy();
    // Seen again, and not just because the line repeats answers shorter than a set.
    const int next = bytes.indexOf(copy, at + length);
    const int before = at >= length ? bytes.lastIndexOf(copy, at - length) : -1;
    const bool seen = copy == known.unaskedSet || (next >= 0 && !glued(at, length, next - at))
                      || (before >= 0 && !glued(before, length, at - before));
    return seen ? Copy{Copy::Set, Fit::Whole, length} : Copy();
}

// Where an answer may begin, in order: the due place, or where the frame first went
// out if bytes nobody owes came before that, and where read ticks found the line quiet.
// Nothing read before the first sending belongs to its answer.
QVector<int> Survey::places(int due) const
{
    QVector<int> places{qMax(due, line.sentAt)};
    for (const int quiet : line.quietAt) {
        if (quiet > places.last() && quiet < bytes.size())
            places << quiet;
    }
    return places;
}

// The fast path, exact: at at, the device's framing, then the whole reply, then
// nothing but copies the device may still send (of it, or of replies passed on for
// other commands), the last perhaps cut.
Judged Survey::exact(int at) const
{
    const Framing &framing = known.framing;
    const int window = at + framing.prefix.size();
    const Fit before = qMin(fit(at, framing.prefix), fit(window, known.shape.start));
    if (window < line.sentAt || before == Fit::None)
        return {};
    if (bytes.size() < window + length())
        return pending();
    // A reply cut short, then a new answer after the line fell quiet, can fill the
    // reply's length, as can short answers glued together: only a copy tells such a
    // window from a paused reply, or from one whose values repeat.
    if (splitAtQuiet(window) || glued(window, length(), 0))
        return {};
    const int end = window + length() + framing.suffix.size();
    const Fit after = qMin(fit(window + length(), framing.suffix), explainedAfter(end, window));
    if (after == Fit::None)
        return {};
    // Ending where the line ends, or inside a copy that may be coming in, the reply is
    // taken once a moment has passed and brought nothing else; a copy that does not
    // go on was none.
    if (after == Fit::Cut || end == bytes.size()) {
        if (!line.endChecked)
            return pending(true);
        if (after == Fit::Cut)
            return {};
    }
    Judged judged{State::Taken, {}};
    judged.verdict.at = window;
    judged.verdict.end = end;
    return judged;
}

Fit Survey::explainedAfter(int from, int window) const
{
    const QByteArray reply = known.framing.around(bytes.mid(window, length()));
    int at = from;
    while (at < bytes.size()) {
        const Fit copy = fit(at, reply);
        if (copy == Fit::Whole) {
            at += reply.size();
            continue;
        }
        const Copy other = knownAt(at, known.owed.size());
        if (other.fit != Fit::Whole)
            return qMax(copy, other.fit);
        at += other.length;
    }
    return Fit::Whole;
}

bool Survey::splitAtQuiet(int window) const
{
    const QByteArray start = known.framing.prefix + known.shape.start;
    for (const int quiet : line.quietAt) {
        if (quiet > window && quiet < window + length() && fit(quiet, start) != Fit::None)
            return true;
    }
    return false;
}

// After doubt: at at, or a few bytes after it, the reply and then, back to back, a
// copy of it, with the same bytes before the copy as before the reply and at most one
// after the reply. The reading is the first window at the place that begins like the
// reply: bytes that begin like it, or like a copy the device owes or repeats, are never
// taken for stray bytes before it; the bytes the device is known to put before its
// answers are none either.
Judged Survey::paired(int at) const
{
    const int head = knownHead(at);
    const int framing = fit(at, known.framing.prefix) == Fit::Whole ? known.framing.prefix.size() : 0;
    for (int skip = framing; skip <= MaxPrefix && at + skip < bytes.size(); ++skip) {
        const int window = at + skip;
        // No window's start lies inside the head of a copy the device owes or repeats.
        if (window >= line.sentAt && (skip == 0 || skip + known.shape.start.size() > head)
            && fit(window, known.shape.start) != Fit::None)
            return confirmed(at, window);
    }
    return {};
}

// The window and, back to back behind it, a copy of it with the bytes from at before
// the window before the copy too, and a few bytes after the window.
Judged Survey::confirmed(int at, int window) const
{
    if (bytes.size() < window + length())
        return pending();
    const int skip = window - at;
    bool waiting = false;
    for (int suffix = 0; suffix <= MaxSuffix; ++suffix) {
        const int copy = window + length() + suffix + skip;
        const Fit copied = qMin(fitLine(copy - skip, at, skip), fitLine(copy, window, length()));
        waiting = waiting || copied == Fit::Cut;
        if (copied != Fit::Whole || glued(window, length(), copy - window))
            continue;
        Judged taken{State::Taken, {}};
        Verdict &verdict = taken.verdict;
        verdict.at = window;
        verdict.end = window + length() + suffix;
        // What the device adds around a reply shows around both copies, or not yet.
        const QByteArray added = bytes.mid(window + length(), suffix);
        verdict.framingSeen = fit(copy + length(), added) == Fit::Whole;
        verdict.framing = {bytes.mid(at, skip), added};
        return taken;
    }
    return waiting ? pending() : Judged();
}

int Survey::knownHead(int at) const
{
    int head = 0;
    const auto measure = [&](const QByteArray &copy) {
        int same = 0;
        while (at + same < bytes.size() && same < copy.size() && bytes.at(at + same) == copy.at(same))
            ++same;
        head = qMax(head, same);
    };
    for (const QByteArray &owed : known.owed)
        measure(owed);
    for (const QByteArray &other : known.others)
        measure(other);
    return head;
}

// The bytes from from on, length of them or, with a copy at distance, up to that
// copy's end, repeat with a period that divides the length or the distance: answers
// that short, glued together, look the same.
bool Survey::glued(int from, int length, int distance) const
{
    const char *data = bytes.constData() + from;
    const int whole = distance > 0 ? distance : length;
    const int span = distance + length;
    for (int period = 1; period <= whole / 2; ++period) {
        if (whole % period == 0 && std::memcmp(data, data + period, span - period) == 0)
            return true;
    }
    return false;
}

Verdict Survey::verdict() const
{
    const Run due = knownRun(0, 0);
    Verdict verdict;
    verdict.unaskedSet = due.unaskedSet;
    for (const int place : places(due.end)) {
        // Copies the device may still send are passed over wherever they stand.
        const Run run = place == due.end ? due : knownRun(place, due.nextOwed);
        Judged judged = run.cut ? pending() : exact(run.end);
        if (judged.state == State::Refuted) {
            judged = paired(run.end);
        } else if (judged.state == State::Pending && !run.cut) {
            const Judged pair = paired(run.end);
            if (pair.state == State::Taken)
                judged = pair;
        }
        // The earliest place that may still hold the reply decides: a later one could
        // be inside it.
        if (judged.state != State::Refuted) {
            judged.verdict.unaskedSet = due.unaskedSet;
            return judged.verdict;
        }
    }
    return verdict;
}
} // namespace

Verdict ReplyFinder::find(const Line &line, const Known &known)
{
    if (known.shape.start.isEmpty())
        return Verdict();
    return Survey(line, known).verdict();
}
