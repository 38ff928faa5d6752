#pragma once

#include <string>

namespace bullride {

// The window game lives in a program of its own, so that headless runs and the balance tool
// never load the window's libraries (SDL, OpenGL, fonts). It sits beside bullride in a build,
// and at `relativeToBullride` (from the folder bullride is in) once installed.
std::string findWindowProgram(const std::string& relativeToBullride);

// Runs the window program in this process's place with the same arguments. Returns only when
// that failed, with the reason in `error`.
void runWindowProgram(const std::string& program, char** argv, std::string& error);

} // namespace bullride
