#pragma once
// Compiles and links the scene's shader programs from "<name>.vsh" and "<name>.fsh" in the
// resource directory and fills the process-wide location tables of ProgramInfo.
#include <string>

#include "platform/GL.h"
#include "render/ProgramInfo.h"

namespace lumora {

// Builds the program of `info`: its attributes get locations 0, 1, 2, ... in declaration order
// (recorded in `attributes`), and after a successful link its uniforms' locations go to
// `uniforms`. The record keeps (and owns) the created program even when building fails.
bool loadShadersWithProgramInfo(ProgramInfo& info, const std::string& resourceDirectory);
// The same, reading from the configured resource directory (Paths).
bool loadShadersWithProgramInfo(ProgramInfo& info);
// Defers the build to the program's first use (ProgramInfo::program()), so a start links only
// what its first screen draws. The attribute locations, fixed by declaration order, are
// recorded now: meshes set up before the first draw need them.
void loadShadersOnFirstUse(ProgramInfo& info, const std::string& resourceDirectory);

// Validates against the current GL state, logs the validation log and answers the status.
bool validateProgram(GLuint program);

}  // namespace lumora
