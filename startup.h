#ifndef STARTUP_H
#define STARTUP_H

// Runs the panel: single-instance check, main window, language from the ini
// file, event loop. Returns the process status.
int RunPanel(int &argc, char **argv);

#endif // STARTUP_H
