#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <QString>

// Answers the next modal dialog that opens: done(result) on it, after noting its
// text. Polls, since exec() blocks the test until the dialog is closed.
class ModalAnswer
{
public:
    explicit ModalAnswer(int result, int timeoutMs = 5000);
    ~ModalAnswer();
    bool answered() const;
    // Every label text the dialog showed, joined by newlines.
    QString text() const;

private:
    struct State;
    State *state;
};

#endif // MODALANSWER_H
