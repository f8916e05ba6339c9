#pragma once

namespace tabvane {

// Registers every class the program creates by name (the role classes of
// both database types) and the database providers. Called once from the
// start-up; calling it again is harmless.
void RegisterProductClasses();

}  // namespace tabvane
