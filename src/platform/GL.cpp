/*
 * Holds the vertex array extension's function pointers, which stay null until loadGLExtensions()
 * fills them through the loader it is given, and drains GL errors into the log in debug builds.
 */
#include "platform/GL.h"

#include "base/Log.h"

namespace lumora::gl {

PFNGLGENVERTEXARRAYSOESPROC genVertexArraysOES = nullptr;
PFNGLBINDVERTEXARRAYOESPROC bindVertexArrayOES = nullptr;
PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArraysOES = nullptr;
PFNGLISVERTEXARRAYOESPROC isVertexArrayOES = nullptr;

bool loadGLExtensions(ProcLoader loader) {
    if (genVertexArraysOES) return true;
    genVertexArraysOES =
        reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(loader("glGenVertexArraysOES"));
    bindVertexArrayOES =
        reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(loader("glBindVertexArrayOES"));
    deleteVertexArraysOES =
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(loader("glDeleteVertexArraysOES"));
    isVertexArrayOES = reinterpret_cast<PFNGLISVERTEXARRAYOESPROC>(loader("glIsVertexArrayOES"));
    // glIsVertexArrayOES does not count towards completeness; the other three are the ones GL.h
    // maps to the drawing code's names.
    bool complete = genVertexArraysOES && bindVertexArrayOES && deleteVertexArraysOES;
    if (!complete) lumora::log("GL_OES_vertex_array_object is not available");
    return complete;
}

void checkError([[maybe_unused]] const char* where) {
#ifndef NDEBUG
    // One glGetError call reports a single error flag and clears it, so the loop runs until none
    // is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        lumora::log("GL error 0x%04x at %s", error, where);
    }
#endif
}

}  // namespace lumora::gl
