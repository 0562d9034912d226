#include "alldata.h"
#include "startup.h"

// The earlier build of the panel: the same program with its own version text,
// language-button captions and music inputs.
int main(int argc, char *argv[])
{
    AllData::EarlierBuild = true;
    return RunPanel(argc, argv);
}
