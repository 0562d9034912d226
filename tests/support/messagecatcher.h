#ifndef MESSAGECATCHER_H
#define MESSAGECATCHER_H

#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

// Answers every modal dialog that opens while it lives and notes each one's
// title and label text. With a button text it clicks that button (message
// boxes), otherwise it closes the dialog with done(1) (OK of a PromptDialog).
// A file dialog gets fileName typed in and is accepted.
class MessageCatcher : public QObject
{
    Q_OBJECT

public:
    explicit MessageCatcher(const QString &button = QString());

    // (title, text) of every dialog answered, in order.
    QList<QPair<QString, QString>> shown() const { return messages; }
    QStringList titles() const;

    QString fileName;

private:
    void answer();

    QTimer timer;
    QString button;
    QList<QPair<QString, QString>> messages;
};

#endif // MESSAGECATCHER_H
