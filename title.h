#ifndef TITLE_H
#define TITLE_H

#include <QIcon>
#include <QWidget>

namespace Ui {
class Title;
}
class QPushButton;

// The frameless main window's own title bar: logo, version text, and the
// minimise, maximise/restore and close buttons. A drag on it moves the window.
class Title : public QWidget
{
    Q_OBJECT

public:
    explicit Title(QWidget *parent = nullptr);
    ~Title() override;

signals:
    void windowChange(int way);
    void titlePull(QPoint delta);
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void on_pushButton_Min_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Close_clicked();
    void on_pushButton_title1_clicked();
    void on_pushButton_title1_released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void rememberCursor(const QPoint &global);

    Ui::Title *ui;
    bool pressed = false;
    int lastX = 0;
    int lastY = 0;
    QIcon minIcon;
    QIcon maxIcon;
    QIcon closeIcon;
    QIcon restoreIcon;
    QIcon logoIcon;
};

#endif // TITLE_H
