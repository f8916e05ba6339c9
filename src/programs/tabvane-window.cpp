// The window program: the application with its main window. The
// command-line program starts it when it is given no argument.
#include "app/Tabvane.h"
#include "ui/MainWindowStart.h"

int main(int argc, char** argv) {
    tabvane::TZIVeDI::SetWindowStart(tabvane::StartWindowMode);
    return tabvane::RunTabvane(argc, argv);
}
