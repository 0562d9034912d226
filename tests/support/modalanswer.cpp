/*
 * A 10 ms timer held in a heap State polls for the active modal dialog. The first dialog found has
 * its label texts recorded and is ended with the given result. If no dialog appears within
 * timeoutMs, polling stops and answered() stays false.
 */
#include "modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>

struct ModalAnswer::State
{
    QTimer timer;
    QElapsedTimer clock;
    bool answered = false;
    QString text;
};

ModalAnswer::ModalAnswer(int result, int timeoutMs) : state(new State)
{
    state->clock.start();
    state->timer.setInterval(10);
    QObject::connect(&state->timer, &QTimer::timeout, [this, result, timeoutMs] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog) {
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            state->text = texts.join('\n');
            state->answered = true;
            // The timer stops at once, so only the first dialog found is answered.
            state->timer.stop();
            dialog->done(result);
        } else if (state->clock.elapsed() > timeoutMs) {
            // Giving up leaves text() empty.
            state->timer.stop();
        }
    });
    state->timer.start();
}

ModalAnswer::~ModalAnswer() { delete state; }

bool ModalAnswer::answered() const { return state->answered; }

QString ModalAnswer::text() const { return state->text; }
