/*
 * Holds the extension entry points that the rest of the program calls through the macros in the
 * header. loadGLExtensions fills them with the loader of whichever context is current, the vertex
 * array functions first and then the optional program binary pair. checkError drains GL's error
 * flags into the log in debug builds and does nothing in others.
 */
#include "platform/GL.h"

#include <cstring>

#include "base/Log.h"

namespace lumora::gl {

PFNGLGENVERTEXARRAYSOESPROC genVertexArraysOES = nullptr;
PFNGLBINDVERTEXARRAYOESPROC bindVertexArrayOES = nullptr;
PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArraysOES = nullptr;
PFNGLISVERTEXARRAYOESPROC isVertexArrayOES = nullptr;
PFNGLGETPROGRAMBINARYOESPROC getProgramBinaryOES = nullptr;
PFNGLPROGRAMBINARYOESPROC programBinaryOES = nullptr;

namespace {

// A driver may resolve names it does not offer, so the extension string decides.
bool offersProgramBinaries() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // GL answers null here when no context is current, which counts as no support.
    if (!extensions) return false;
    // Starts at 0 so that a driver which does not know the query, and so writes nothing, counts as
    // having no formats.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    return std::strstr(extensions, "GL_OES_get_program_binary") && formats > 0;
}

void loadProgramBinaries(ProcLoader loader) {
    if (!offersProgramBinaries()) return;
    getProgramBinaryOES =
        reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(loader("glGetProgramBinaryOES"));
    programBinaryOES = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(loader("glProgramBinaryOES"));
    // The pair is kept whole or dropped whole: a binary that can be fetched but not loaded back is
    // of no use, and callers can test either pointer.
    if (!getProgramBinaryOES || !programBinaryOES) {
        getProgramBinaryOES = nullptr;
        programBinaryOES = nullptr;
    }
}

}  // namespace

bool loadGLExtensions(ProcLoader loader) {
    if (genVertexArraysOES) return true;
    genVertexArraysOES =
        reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(loader("glGenVertexArraysOES"));
    bindVertexArrayOES =
        reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(loader("glBindVertexArrayOES"));
    deleteVertexArraysOES =
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(loader("glDeleteVertexArraysOES"));
    isVertexArrayOES = reinterpret_cast<PFNGLISVERTEXARRAYOESPROC>(loader("glIsVertexArrayOES"));
    loadProgramBinaries(loader);
    // glIsVertexArrayOES is left out of this test, so its absence alone does not fail the load.
    bool complete = genVertexArraysOES && bindVertexArrayOES && deleteVertexArraysOES;
    if (!complete) lumora::log("GL_OES_vertex_array_object is not available");
    return complete;
}

void checkError([[maybe_unused]] const char* where) {
#ifndef NDEBUG
    // One glGetError call returns and clears a single flag, and several may be pending, so it is
    // asked until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        lumora::log("GL error 0x%04x at %s", error, where);
    }
#endif
}

}  // namespace lumora::gl
