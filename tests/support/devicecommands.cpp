/*
 * Collapses each run of equal consecutive frames to one; equal frames with another between them
 * both stay.
 */
#include "devicecommands.h"

QList<QByteArray> distinctCommands(const QList<QByteArray> &frames)
{
    QList<QByteArray> commands;
    for (const QByteArray &frame : frames) {
        if (commands.isEmpty() || commands.last() != frame)
            commands << frame;
    }
    return commands;
}
