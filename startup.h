#ifndef STARTUP_H
#define STARTUP_H

// Runs the panel: single-instance check, main window, language from the ini
// file, event loop. Returns the process status.
int RunPanel(int &argc, char **argv);

// Leaves out the OpenGL integration of the X11 platform unless the user names
// one in QT_XCB_GL_INTEGRATION. Must run before the application object exists.
void SkipUnusedOpenGl();

#endif // STARTUP_H
