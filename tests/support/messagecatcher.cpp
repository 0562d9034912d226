#include "messagecatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>

MessageCatcher::MessageCatcher(const QString &button) : button(button)
{
    connect(&timer, &QTimer::timeout, this, &MessageCatcher::answer);
    timer.start(5);
}

QStringList MessageCatcher::titles() const
{
    QStringList list;
    for (const auto &message : messages)
        list << message.first;
    return list;
}

void MessageCatcher::answer()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
        // An open dialog with an empty name refuses accept(): type the name.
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
    for (QAbstractButton *candidate : dialog->findChildren<QAbstractButton *>()) {
        if (!button.isEmpty() && candidate->text() == button) {
            candidate->click();
            return;
        }
    }
    dialog->done(1);
}
