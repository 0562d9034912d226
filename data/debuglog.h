#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QDebug>
#include <QLoggingCategory>

// The program's debug lines go to two categories, so QT_LOGGING_RULES can silence or
// pick them: "panel" (pages, store, replies) and "panel.link" (the transport's traffic).
Q_DECLARE_LOGGING_CATEGORY(panelLog)
Q_DECLARE_LOGGING_CATEGORY(linkLog)

// Debug line prefix: 【source path】【line】, then the caller's labels and values.
// The build maps __FILE__ to the path relative to the project root.
#define LOG_IN(category) qCDebug(category) << "【" << __FILE__ << "】" << "【" << __LINE__ << "】"
#define LOG_HERE LOG_IN(panelLog)
#define LOG_LINK LOG_IN(linkLog)

#endif // DEBUGLOG_H
