/*
 * Builds the microphone EQ dialog from its form, with a fixed title and only a close button;
 * Ctrl+H closes it, and every other key goes to QDialog's usual handling.
 */
#include "microphoneeqdialog.h"
#include "ui_microphoneeqdialog.h"

#include <QKeyEvent>

MicrophoneEQDialog::MicrophoneEQDialog(QWidget *parent) : QDialog(parent), ui(new Ui::MicrophoneEQDialog)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Microphone EQ"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

MicrophoneEQDialog::~MicrophoneEQDialog() { delete ui; }

void MicrophoneEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_H && (event->modifiers() & Qt::ControlModifier))
        close();
    else
        QDialog::keyPressEvent(event);
}
