// The command-line program: any argument runs a session, a workspace or an
// SQL script with no window and no window toolkit; with none it hands over
// to the window program.
#include "app/Tabvane.h"
#include "app/WindowProgram.h"

int main(int argc, char** argv) {
    if (argc <= 1) return tabvane::StartWindowProgram(argc > 0 ? argv[0] : "tabvane");
    return tabvane::RunTabvane(argc, argv);
}
