#ifndef NUMBEREDITS_H
#define NUMBEREDITS_H

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QObject;

// Every number edit of the control panel, the system settings and the six channel
// tabs (the shown bands of each band editor included), built once and never shown,
// with what its frames and its text mean. Whatever is typed into an edit, once the
// editing ends the edit shows the value the store holds, inside the edit's range,
// and every frame the entry sent carries that value. And where the operator typed
// a number with a number's keys only (every keystroke counted), a frame carries that
// number to the link's grid, or the nearest end of the range for a number outside
// it; otherwise nothing is sent.
// Shared by tst_numberedits and the fuzz target fuzz_numberedits.
class NumberEdits
{
public:
    struct Edit
    {
        QString name;
        QLineEdit *edit;
        QObject *sender; // emits the edit's CommunicationWrite(flag, data)
        std::function<void()> refresh; // reloads the edit's page from the store
        // The value (in link units, band frequencies in Hz) and its range.
        int low;
        int high;
        // The value the store holds; none when the store holds no such value.
        std::function<std::optional<int>()> stored;
        // The value a frame carries; none for a frame of another setting.
        std::function<std::optional<int>(const QByteArray &data)> sent;
        // The value a text shows; none for a text that shows no value exactly.
        std::function<std::optional<int>(const QString &text)> shown;
        // The unit the edit's texts carry, the number a value shows as in it, and
        // how far that may lie from a number typed inside the range (the link's grid).
        QString unit;
        std::function<double(int value)> number;
        double grid;
    };

    enum class Ending { Return, FocusOut };

    // Needs a QApplication.
    NumberEdits();
    ~NumberEdits();

    const std::vector<Edit> &edits() const { return list; }
    // The store as it was when the edits were built, and the edit's page reloaded.
    void reset(const Edit &edit);
    // Types text into the edit key by key (after clearing it, with clear), ends the
    // editing, and says what is wrong then; empty when nothing is.
    QString enter(const Edit &edit, const QString &text, bool clear, Ending ending);
    // The fuzz target's input: byte 0 picks the edit, byte 1 how the entry goes (bit 0:
    // clear the edit first; bit 1: end by losing the focus, else by Return), the rest
    // is the text as UTF-8 (0x08 is Backspace). Entered from the store as it was built.
    QString replay(const QByteArray &input);

private:
    struct Built;
    std::unique_ptr<Built> built;
    std::vector<Edit> list;
};

#endif // NUMBEREDITS_H
