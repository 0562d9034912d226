#include "returnbutton.h"

#include <QDialogButtonBox>
#include <QPushButton>

void SetReturnButton(QDialogButtonBox *box, QPushButton *button)
{
    for (QAbstractButton *each : box->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(each)) {
            // An auto-default button would become the default whenever it has the focus.
            push->setAutoDefault(false);
            push->setDefault(push == button);
        }
    }
}
