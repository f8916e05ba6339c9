/*
 * Hands the command line to RunTabvane and returns its result as the exit status.
 */
#include "ui/Tabvane.h"

int main(int argc, char** argv) { return tabvane::RunTabvane(argc, argv); }
