/*
 * Builds the form's widgets from its designer description and frees them when the form is
 * destroyed.
 */
#include "testform.h"
#include "ui_testform.h"

TestForm::TestForm(QWidget *parent) : QWidget(parent), ui(new Ui::TestForm)
{
    ui->setupUi(this);
}

TestForm::~TestForm() { delete ui; }
