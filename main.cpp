/*
 * Hands the command line to RunPanel, which runs the whole panel.
 */
#include "startup.h"

int main(int argc, char *argv[])
{
    return RunPanel(argc, argv);
}
