/*
 * A 5 ms timer polls for the active modal dialog. answer() tracks how long the same dialog has
 * stayed open. answer(QDialog*) notes the dialog's title and labels, emits answered(), then clicks
 * a button or closes the dialog. waitFor() runs short event loops, each woken by answered() or by
 * the deadline, until the wanted text has been noted.
 */
#include "messagecatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

MessageCatcher::MessageCatcher(const QString &button) : button(button)
{
    // qOverload picks the no-argument answer(), since the name is overloaded.
    connect(&timer, &QTimer::timeout, this, qOverload<>(&MessageCatcher::answer));
    timer.start(5);
}

QStringList MessageCatcher::titles() const
{
    QStringList list;
    for (const auto &message : messages)
        list << message.first;
    return list;
}

bool MessageCatcher::saw(const QString &text) const
{
    for (const auto &message : messages) {
        if (message.first.contains(text) || message.second.contains(text))
            return true;
    }
    return false;
}

bool MessageCatcher::waitFor(const QString &text, int timeoutMs)
{
    // An event loop woken by each answer, not QTest::qWaitFor, which sleeps between
    // its rounds: a simulated device in this thread would answer each frame late.
    QDeadlineTimer deadline(timeoutMs);
    // Each round waits for at most the time left, so a text never shown ends the wait at the
    // deadline.
    while (!saw(text) && !deadline.hasExpired()) {
        QEventLoop loop;
        connect(this, &MessageCatcher::answered, &loop, &QEventLoop::quit);
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        loop.exec();
        // Posted deferred deletions are delivered after each round rather than left for the outer
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (saw(text))
        return true;
    QStringList answered;
    for (const auto &message : messages)
        answered << message.first + QLatin1Char(' ') + message.second;
    // On timeout, the warning lists each noted title and text, joined by " | ".
    qWarning("dialogs answered: %s", qPrintable(answered.join(QStringLiteral(" | "))));
    return false;
}

void MessageCatcher::answer()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // A dialog that is not yet visible is left for a later tick.
    if (!dialog || !dialog->isVisible())
        return;
    // A newly seen dialog restarts the clock. The same dialog still open past RefuseAfterMs (10 s)
    // is rejected and noted instead of being answered again.
    if (dialog != refusing) {
        refusing = dialog;
        openFor.start();
    } else if (openFor.elapsed() > RefuseAfterMs) {
        messages.append({QStringLiteral("refused its answer"), dialog->windowTitle()});
        emit answered();
        dialog->reject();
        refusing = nullptr;
        return;
    }
    answer(dialog);
    // If the answer closed the dialog, tracking ends; otherwise the next tick answers it again
    // while its clock keeps running.
    if (!dialog->isVisible())
        refusing = nullptr;
}

void MessageCatcher::answer(QDialog *dialog)
{
    if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
        // selectFile() leaves the name edit alone once it has focus, and an open
        // dialog with an empty name refuses accept(): type the name.
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fileName);
        dialog->accept();
        return;
    }
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    messages.append({dialog->windowTitle(), texts.join('\n')});
    emit answered();
    for (QAbstractButton *candidate : dialog->findChildren<QAbstractButton *>()) {
        // With no button text, no candidate matches, and the dialog falls through to done(1).
        if (!button.isEmpty() && candidate->text() == button) {
            candidate->click();
            return;
        }
    }
    // done(1) ends the dialog with result 1, which exec() returns as QDialog::Accepted.
    dialog->done(1);
}
