/*
 * Builds the music EQ dialog from its form, with a fixed title and only a close button; Ctrl+M
 * closes it, and other keys go to QDialog's usual handling.
 */
#include "musiceqdialog.h"
#include "ui_musiceqdialog.h"

#include <QKeyEvent>

MusicEQDialog::MusicEQDialog(QWidget *parent) : QDialog(parent), ui(new Ui::MusicEQDialog)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Music EQ"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

MusicEQDialog::~MusicEQDialog() { delete ui; }

void MusicEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_M && (event->modifiers() & Qt::ControlModifier))
        close();
    else
        QDialog::keyPressEvent(event);
}
