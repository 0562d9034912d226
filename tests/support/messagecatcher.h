#ifndef MESSAGECATCHER_H
#define MESSAGECATCHER_H

#include <QElapsedTimer>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QDialog;

// Answers every modal dialog that opens while it lives and notes each one's
// title and label text. With a button text it clicks that button (message
// boxes), otherwise it closes the dialog with done(1) (OK of a PromptDialog).
// A file dialog gets fileName typed in and is accepted. A dialog that will not
// take its answer is rejected after a while, so a test fails instead of
// waiting in the dialog's event loop for ever.
class MessageCatcher : public QObject
{
    Q_OBJECT

public:
    explicit MessageCatcher(const QString &button = QString());

    // (title, text) of every dialog answered, in order.
    QList<QPair<QString, QString>> shown() const { return messages; }
    QStringList titles() const;
    // Some dialog answered so far had text in its title or labels.
    bool saw(const QString &text) const;
    // Waits until a dialog showing text has been answered.
    bool waitFor(const QString &text, int timeoutMs = RefuseAfterMs);

    QString fileName;

    static constexpr int RefuseAfterMs = 10000;

signals:
    // A dialog's title and text have just been noted.
    void answered();

private:
    void answer();
    void answer(QDialog *dialog);

    QTimer timer;
    QString button;
    QList<QPair<QString, QString>> messages;
    QPointer<QDialog> refusing;
    QElapsedTimer openFor;
};

#endif // MESSAGECATCHER_H
