#pragma once
// OpenGL ES 2.0 with the vertex array object extension, and program binaries where the driver
// has them. The extensions' entry points are looked up once (loadGLExtensions) after a context
// is made current.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace lumora::gl {

extern PFNGLGENVERTEXARRAYSOESPROC genVertexArraysOES;
extern PFNGLBINDVERTEXARRAYOESPROC bindVertexArrayOES;
extern PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArraysOES;
extern PFNGLISVERTEXARRAYOESPROC isVertexArrayOES;
// Null where the driver offers no program binaries (GL_OES_get_program_binary).
extern PFNGLGETPROGRAMBINARYOESPROC getProgramBinaryOES;
extern PFNGLPROGRAMBINARYOESPROC programBinaryOES;

// Resolves the extension functions with the context's loader; answers whether the vertex array
// objects' were found (program binaries are optional).
using ProcLoader = void* (*)(const char* name);
bool loadGLExtensions(ProcLoader loader);

// In debug builds logs any pending GL error with the place it was noticed.
void checkError(const char* where);

}  // namespace lumora::gl

// The names the drawing code uses, as on the phone.
#define glGenVertexArraysOES ::lumora::gl::genVertexArraysOES
#define glBindVertexArrayOES ::lumora::gl::bindVertexArrayOES
#define glDeleteVertexArraysOES ::lumora::gl::deleteVertexArraysOES
