#ifndef RETURNBUTTON_H
#define RETURNBUTTON_H

class QDialogButtonBox;
class QPushButton;

// Makes `button` the one button of the box that Return and Enter press, or none
// when it is null; the others take a click or Space on the focused button.
// A button box makes its first accept button the dialog's default on every
// show, so a dialog calls this from its showEvent.
void SetReturnButton(QDialogButtonBox *box, QPushButton *button);

#endif // RETURNBUTTON_H
