#ifndef SENTCOMMANDS_H
#define SENTCOMMANDS_H

#include <QByteArray>
#include <QList>

// The command frames sent to the device that it has not answered yet, oldest
// first. The device answers in order, so the frames sent after the one a reply
// answers are those it takes after it answered.
class SentCommands
{
public:
    void sent(const QByteArray &data);
    // The device answered data: returns the frames sent after it, oldest first, and
    // forgets it and every frame before it (each answered already, or replaced by a
    // newer one of its kind before it went out). A frame not noted returns nothing
    // and forgets nothing; of equal frames, the oldest is the one answered.
    QList<QByteArray> answered(const QByteArray &data);
    // The link has closed or come up afresh: nothing sent is owed an answer.
    void clear();

private:
    QList<QByteArray> unanswered;
};

#endif // SENTCOMMANDS_H
