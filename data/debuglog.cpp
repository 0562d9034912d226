/*
 * Defines the two logging categories the debug macros write through.
 */
#include "debuglog.h"

Q_LOGGING_CATEGORY(panelLog, "panel")
Q_LOGGING_CATEGORY(linkLog, "panel.link")
