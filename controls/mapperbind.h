#ifndef MAPPERBIND_H
#define MAPPERBIND_H

#include <QObject>

class DSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class QSlider;

// Gives a control its id on a signal mapper and routes one of its signals to
// the mapper, so one slot per family of controls receives the control's index.
// Binding one control twice makes it map twice per signal.
class MapperBind
{
public:
    MapperBind();

    void bind(MyLineEdit *edit, QSignalMapper *mapper, int id, const char *signal = SIGNAL(editingFinished()));
    void bind(QPushButton *button, QSignalMapper *mapper, int id);
    void bind(QSlider *slider, QSignalMapper *mapper, int id);
    void bind(DSlider *slider, QSignalMapper *mapper, int id, const char *signal = SIGNAL(valueChanged(int)));
};

#endif // MAPPERBIND_H
