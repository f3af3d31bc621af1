#pragma once
// OpenGL ES 2.0 with the vertex array object extension. The extension's entry points are
// looked up once (loadGLExtensions) after a context is made current.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace lumora::gl {

extern PFNGLGENVERTEXARRAYSOESPROC genVertexArraysOES;
extern PFNGLBINDVERTEXARRAYOESPROC bindVertexArrayOES;
extern PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArraysOES;
extern PFNGLISVERTEXARRAYOESPROC isVertexArrayOES;

// Resolves the extension functions with the context's loader; answers whether all were found.
using ProcLoader = void* (*)(const char* name);
bool loadGLExtensions(ProcLoader loader);

// In debug builds logs any pending GL error with the place it was noticed.
void checkError(const char* where);

}  // namespace lumora::gl

// The names the drawing code uses, as on the phone.
#define glGenVertexArraysOES ::lumora::gl::genVertexArraysOES
#define glBindVertexArrayOES ::lumora::gl::bindVertexArrayOES
#define glDeleteVertexArraysOES ::lumora::gl::deleteVertexArraysOES
