#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QDebug>

// Debug line prefix: 【source path】【line】, then the caller's labels and values.
// The build maps __FILE__ to the path relative to the project root.
#define LOG_HERE qDebug() << "【" << __FILE__ << "】" << "【" << __LINE__ << "】"

#endif // DEBUGLOG_H
