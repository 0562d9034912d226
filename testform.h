#ifndef TESTFORM_H
#define TESTFORM_H

#include <QWidget>

namespace Ui {
class TestForm;
}

// Two rows of music buttons without behaviour.
class TestForm : public QWidget
{
    Q_OBJECT

public:
    explicit TestForm(QWidget *parent = nullptr);
    ~TestForm() override;

private:
    Ui::TestForm *ui;
};

#endif // TESTFORM_H
