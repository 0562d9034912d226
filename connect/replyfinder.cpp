#include "replyfinder.h"

#include <QVector>

#include <algorithm>
#include <bitset>
#include <cstring>

using namespace ReplyFinder;

namespace {
// A setting's acknowledgement is its four pattern bytes, and those turn up among
// parameter values: a copy of one proves nothing about the bytes around it.
constexpr int AcknowledgementLength = 4;

// How far some bytes stand at a place of the line.
enum class Fit {
    None,  // not there
    Cut,   // there as far as the line goes, which ends inside them
    Whole, // there in full
};

Fit fitAt(const QByteArray &line, int at, const char *bytes, int length)
{
    const int rest = line.size() - at;
    const int compared = qMin(rest, length);
    if (compared <= 0 || line.constData()[at] != bytes[0]
        || std::memcmp(line.constData() + at, bytes, compared) != 0)
        return Fit::None;
    return rest >= length ? Fit::Whole : Fit::Cut;
}

Fit fitAt(const QByteArray &line, int at, const QByteArray &bytes)
{
    return fitAt(line, at, bytes.constData(), bytes.size());
}

struct Span
{
    int from;
    int to;
    bool overlaps(int at, int length) const { return at < to && from < at + length; }
};

struct Start
{
    int at;
    Fit fit;
    bool doubtful; // overlaps a copy of another answer or an unasked set
};

// One pass over the line: the copies of other answers, the sets nobody asked for and
// the starts of the reply awaited.
class Survey
{
public:
    Survey(const Line &line, const Known &known) : line(line), known(known), bytes(line.bytes)
    {
        walk();
        due = duePlace();
        for (Start &start : starts)
            start.doubtful = overlapsForeign(start.at);
    }

    Verdict verdict() const;

private:
    void walk();
    bool arrivingAt(int at);
    int duePlace() const;
    bool overlapsForeign(int at) const;
    int length() const { return known.shape.length; }
    // Whole, and ending before anything that may still be coming in.
    bool decidable(const Start &start) const { return start.fit == Fit::Whole && start.at + length() <= settled; }
    bool taken(int i) const;
    bool overlap(const Start &a, const Start &b) const { return std::abs(a.at - b.at) < length(); }
    bool alone(int i) const;
    bool accounted(const Start &start) const;
    bool endsQuietly(int i) const;
    // The line ends inside a start or inside something still coming in.
    bool cut() const
    {
        return arriving || std::any_of(starts.cbegin(), starts.cend(), [](const Start &s) { return s.fit == Fit::Cut; });
    }
    bool glued(const Start &start, int distance) const;

    const Line &line;
    const Known &known;
    const QByteArray &bytes;
    QVector<Start> starts;
    QVector<Span> copies; // strong copies only: longer than an acknowledgement
    QVector<Span> sets;
    // Starts from here on are undecided: an answer that may still be coming in begins here.
    int settled = 0;
    bool arriving = false;
    int due = -1;
};

void Survey::walk()
{
    const QByteArray &start = known.shape.start;
    settled = bytes.size();
    // Most bytes begin nothing: only the first bytes of what is looked for are looked at.
    std::bitset<256> firsts;
    for (const QList<QByteArray> &list : {known.owed, known.others, QList<QByteArray>{FrameRules::WholeSetStart, start}}) {
        for (const QByteArray &looked : list)
            firsts.set(static_cast<unsigned char>(looked.at(0)));
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    int nextOwed = 0;
    int at = 0;
    while (at < bytes.size()) {
        if (!firsts[data[at]]) {
            ++at;
            continue;
        }
        // An answer owed to an earlier sending, in the order they are owed.
        if (nextOwed < known.owed.size()) {
            const QByteArray &owed = known.owed.at(nextOwed);
            const Fit fit = fitAt(bytes, at, owed);
            // Still coming in, however long the line has been quiet.
            if (fit == Fit::Cut) {
                settled = at;
                arriving = true;
                return;
            }
            if (fit == Fit::Whole) {
                if (owed.size() > AcknowledgementLength)
                    copies.append({at, at + owed.size()});
                ++nextOwed;
                at += owed.size();
                continue;
            }
        }
        // A copy of a reply passed on for another command: a repeat nobody asked for.
        bool copied = false;
        for (const QByteArray &other : known.others) {
            const Fit fit = fitAt(bytes, at, other);
            if (fit == Fit::Whole) {
                if (other.size() > AcknowledgementLength)
                    copies.append({at, at + other.size()});
                at += other.size();
                copied = true;
                break;
            }
            if (fit == Fit::Cut && arrivingAt(at))
                return;
        }
        if (copied)
            continue;
        // A whole set that does not begin like the reply awaited: nobody asked for it,
        // but it may also be stray bytes that begin like one, so starts inside it stay.
        if (fitAt(bytes, at, FrameRules::WholeSetStart) != Fit::None && fitAt(bytes, at, start) == Fit::None) {
            if (bytes.size() - at >= FrameRules::WholeSetLength)
                sets.append({at, at + FrameRules::WholeSetLength});
            else if (arrivingAt(at))
                return;
        }
        if (at >= line.sentAt && fitAt(bytes, at, start) != Fit::None)
            starts.append({at, bytes.size() - at >= length() ? Fit::Whole : Fit::Cut, false});
        ++at;
    }
}

// Something that nobody owes may be coming in at at, cut by the line's end: only while
// it began in the last read, and with two bytes at least (one alike is too common). A
// repeat or a set is not an owed answer, and once a read passes without it going on,
// it is stray bytes that merely begin like one.
bool Survey::arrivingAt(int at)
{
    if (at < line.fresh || bytes.size() - at < 2)
        return false;
    settled = at;
    arriving = true;
    return true;
}

// Where the frame's own answers begin by the accounting: after every answer owed to an
// earlier sending, each behind at most a few surplus bytes. -1 where the line holds
// bytes the accounting cannot explain before them.
int Survey::duePlace() const
{
    int at = 0;
    for (const QByteArray &owed : known.owed) {
        int found = -1;
        for (int surplus = 0; surplus <= MaxSurplus && found < 0; ++surplus) {
            if (fitAt(bytes, at + surplus, owed) == Fit::Whole)
                found = at + surplus;
        }
        if (found < 0)
            return -1;
        at = found + owed.size();
    }
    return at;
}

bool Survey::overlapsForeign(int at) const
{
    const auto overlapping = [&](const Span &span) { return span.overlaps(at, length()); };
    return std::any_of(copies.cbegin(), copies.cend(), overlapping)
           || std::any_of(sets.cbegin(), sets.cend(), overlapping);
}

Verdict Survey::verdict() const
{
    Verdict verdict;
    for (int i = 0; i < starts.size(); ++i) {
        if (taken(i)) {
            verdict.at = starts.at(i).at;
            return verdict;
        }
    }
    const bool waitsForCopy = std::any_of(starts.cbegin(), starts.cend(), [this](const Start &s) {
        return decidable(s);
    });
    verdict.partlyIn = cut() && !waitsForCopy;
    return verdict;
}

// The one acceptance rule.
bool Survey::taken(int i) const
{
    const Start &start = starts.at(i);
    if (!decidable(start))
        return false;
    for (int j = i + 1; j < starts.size() && overlap(start, starts.at(j)); ++j) {
        if (glued(start, starts.at(j).at - start.at))
            return false;
    }
    // Where the accounting explains every byte from the start on, nothing else is there.
    return accounted(start) || (alone(i) && !start.doubtful) || endsQuietly(i);
}

bool Survey::alone(int i) const
{
    const bool before = i > 0 && overlap(starts.at(i - 1), starts.at(i));
    const bool after = i + 1 < starts.size() && overlap(starts.at(i), starts.at(i + 1));
    return !before && !after;
}

// The start is where the frame's answers are due, and the line from it holds copies of
// it and nothing else: at least two, no more than the frame was sent, each behind the
// same surplus, the last perhaps cut.
bool Survey::accounted(const Start &start) const
{
    if (due < 0 || start.at < due || start.at > due + MaxSurplus)
        return false;
    const char *answer = bytes.constData() + start.at;
    int at = start.at + length();
    int surplus = 0;
    while (surplus <= MaxSurplus && fitAt(bytes, at + surplus, answer, length()) == Fit::None)
        ++surplus;
    if (surplus > MaxSurplus)
        return false;
    int answers = 1;
    while (at + surplus < bytes.size()) {
        const Fit fit = fitAt(bytes, at + surplus, answer, length());
        if (fit == Fit::None)
            return false;
        if (fit == Fit::Cut)
            break;
        ++answers;
        at += surplus + length();
    }
    return answers >= 2 && answers <= known.sendings;
}

// The line fell quiet right at the start's end, after an answer like it to every
// sending of the frame, and it ends inside nothing that could still make another start
// whole: a pause inside a reply, or before one still owed, is not the end of one.
bool Survey::endsQuietly(int i) const
{
    const Start &start = starts.at(i);
    if (!line.quiet || start.at + length() != bytes.size() || cut())
        return false;
    int answers = 0;
    int next = 0;
    for (int j = 0; j <= i; ++j) {
        const Start &earlier = starts.at(j);
        if (earlier.at >= next && earlier.fit == Fit::Whole
            && std::memcmp(bytes.constData() + earlier.at, bytes.constData() + start.at, length()) == 0) {
            ++answers;
            next = earlier.at + length();
        }
    }
    return answers == known.sendings;
}

// The start holds a copy of its own first bytes from distance on, and the bytes repeat
// at that distance for two whole copies: a reply shorter than the one awaited followed
// by its next copy, never one reply.
bool Survey::glued(const Start &start, int distance) const
{
    const char *data = bytes.constData();
    int from = start.at;
    int to = start.at + length() - distance;
    if (std::memcmp(data + from, data + from + distance, to - from) != 0)
        return false;
    while (to - from < distance && from > 0 && data[from - 1] == data[from - 1 + distance])
        --from;
    while (to - from < distance && to + distance < bytes.size() && data[to] == data[to + distance])
        ++to;
    return to - from >= distance;
}
} // namespace

Verdict ReplyFinder::find(const Line &line, const Known &known)
{
    if (known.shape.start.isEmpty())
        return Verdict();
    return Survey(line, known).verdict();
}
