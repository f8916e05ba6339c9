// A build tool: writes the manual page tabvane(1), made from the same
// option table as the program's --help, to the file named by its argument.
#include "app/ManualPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tabvane-manpage OUTPUT-FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << tabvane::ManualPage(TABVANE_VERSION);
    file.close();
    if (!file) {
        std::cerr << "tabvane-manpage: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
