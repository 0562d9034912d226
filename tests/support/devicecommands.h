#ifndef DEVICECOMMANDS_H
#define DEVICECOMMANDS_H

#include <QByteArray>
#include <QList>

// The commands among the frames a device received. The transport sends the frame in
// flight again whenever a read tick passes without its answer, so how often a frame
// arrives depends on how busy the machine is: back-to-back equal frames are one command.
QList<QByteArray> distinctCommands(const QList<QByteArray> &frames);

#endif // DEVICECOMMANDS_H
