/*
 * Checks the owners of GL names and the helpers built on them against a real context, by asking GL
 * itself what exists, what is bound and what was linked. The tests go from single owners to a mesh
 * upload, then to programs built from source, and last to programs loaded again from a stored
 * binary. The fixture makes a new context for each test, and owners local to a test body are gone
 * before that context is. drawnColor() and StoreInUse serve the binary test, which judges a loaded
 * program by the colour it draws as well as by its status.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <utility>

#include "base/FileUtil.h"
#include "base/ProgramBinaryCache.h"
#include "platform/GLContext.h"
#include "platform/GLObjects.h"
#include "platform/ProgramBuild.h"
#include "platform/SceneFramebuffer.h"
#include "render/MeshTable.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

class GLResources : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
    }
    std::unique_ptr<HeadlessContext> context_;
};

GLint integer(GLenum name) {
    // GL leaves the value alone when a query fails, and -1 is no object name, so a failed query
    // can't pass for an unbound 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

const char* kVertex = R"(
attribute vec3 position;
attribute vec2 texCoord;
varying vec2 vTexCoord;
void main() { vTexCoord = texCoord; gl_Position = vec4(position, 1.0); })";
// The colour carries texCoord in red and green and shade in blue, so one pixel shows whether the
// attribute and the uniform both arrived.
const char* kFragment = R"(
precision mediump float;
varying vec2 vTexCoord;
uniform float shade;
void main() { gl_FragColor = vec4(vTexCoord, shade, 1.0); })";

}  // namespace

TEST_F(GLResources, OwnersDeleteTheirNameOnceAndHandItOverWhenMoved) {
    GLBuffer buffer = GLBuffer::create();
    const GLuint name = buffer.get();
    ASSERT_NE(name, 0u);
    glBindBuffer(GL_ARRAY_BUFFER, name);  // a buffer exists once bound
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ASSERT_TRUE(glIsBuffer(name));

    GLBuffer moved = std::move(buffer);
    // Reading the source after the move is deliberate: it has to give up the name, or two owners
    // would delete it.
    EXPECT_EQ(buffer.get(), 0u);
    EXPECT_EQ(moved.get(), name);
    buffer = GLBuffer{};  // an empty owner going makes no GL call
    EXPECT_TRUE(glIsBuffer(name));
    moved.reset();
    EXPECT_FALSE(glIsBuffer(name));

    GLTexture texture = GLTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLuint released = texture.release();
    texture.reset();
    EXPECT_TRUE(glIsTexture(released)) << "release() gives the name up without deleting it";
    glDeleteTextures(1, &released);

    GLuint programName = 0;
    {
        GLProgram program = GLProgram::create();
        programName = program.get();
        EXPECT_TRUE(glIsProgram(programName));
    }
    EXPECT_FALSE(glIsProgram(programName));
}

TEST_F(GLResources, IndexedMeshUploadFillsBothBuffersAndPointsTheAttributesIntoTheRecords) {
    // Two records of five floats, 5 x 4 = 20 bytes each: three components at offset 0 and two at
    // offset 3 x 4 = 12.
    const std::array<float, 10> vertices{0, 0, 0, 0.5f, 1, 1, 1, 1, 0.25f, 0};
    const std::array<uint32_t, 3> indices{0, 1, 0};
    GLMesh mesh = uploadIndexedMesh(vertices, indices, {{3, 3, 0}, {5, 2, 12}}, 20);
    ASSERT_TRUE(mesh.uploaded());
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0) << "vertex array 0 is left bound";

    // The index buffer binding belongs to the vertex array, so it is read with the mesh's own
    // array bound. The GL_ARRAY_BUFFER binding does not belong to it, so the test sets that one
    // itself below.
    glBindVertexArrayOES(mesh.vertexArray.get());
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh.indexBuffer.get()));
    GLint size = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, static_cast<GLint>(sizeof(indices)));
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.get());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, static_cast<GLint>(sizeof(vertices)));

    struct Expected {
        GLuint location;
        GLint components;
        uintptr_t offset;
    };
    for (const Expected& e : {Expected{3, 3, 0}, Expected{5, 2, 12}}) {
        SCOPED_TRACE(e.location);
        GLint value = 0;
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, e.components);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 20);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(value, static_cast<GLint>(mesh.vertexBuffer.get()));
        void* pointer = nullptr;
        glGetVertexAttribPointerv(e.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), e.offset);
    }
    // Starts as GL_TRUE so that a query without an answer fails the test. Location 4 lies between
    // the two in use and must stay off.
    GLint unused = GL_TRUE;
    glGetVertexAttribiv(4, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &unused);
    EXPECT_EQ(unused, GL_FALSE);
    glBindVertexArrayOES(0);
}

TEST_F(GLResources, ProgramBuildBindsAttributesOrSaysWhichStepFailed) {
    // Neither location is what counting up from 0 would give two attributes, so finding them after
    // linking shows that the bindings were set before it.
    const AttributeBinding bindings[] = {{4, "position"}, {2, "texCoord"}};
    GLProgram program = createProgram(kVertex, kFragment, bindings);
    ASSERT_TRUE(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(glGetAttribLocation(program.get(), "position"), 4);
    EXPECT_EQ(glGetAttribLocation(program.get(), "texCoord"), 2);
    GLint attachedShaders = -1;
    glGetProgramiv(program.get(), GL_ATTACHED_SHADERS, &attachedShaders);
    EXPECT_EQ(attachedShaders, 0) << "the shaders are detached and deleted after linking";

    struct Case {
        const char* vertex;
        const char* fragment;
        ProgramBuildStep failedStep;
    };
    // Compiles on its own, but kVertex declares no varying called nowhere, so the failure comes at
    // the link.
    const char* kUnlinkable =
        "precision mediump float; varying vec3 nowhere;"
        " void main() { gl_FragColor = vec4(nowhere, 1.0); }";
    const Case cases[] = {
        {"void main() { gl_Position = undeclared; }", kFragment, ProgramBuildStep::VertexShader},
        {kVertex, "void main() { gl_FragColor = 1; }", ProgramBuildStep::FragmentShader},
        {kVertex, kUnlinkable, ProgramBuildStep::Link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failedStep));
        ProgramBuildResult failure;
        EXPECT_FALSE(createProgram(c.vertex, c.fragment, bindings, &failure));
        EXPECT_EQ(failure.failedStep, c.failedStep);
        EXPECT_FALSE(failure.infoLog.empty()) << "the compiler or linker explains why";

        // createProgram returns an owner that is empty on failure, while buildProgram works on a
        // program the caller owns, so both ways are tried with the same sources.
        GLProgram kept = GLProgram::create();
        const ProgramBuildResult result = buildProgram(kept.get(), c.vertex, c.fragment, bindings);
        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_TRUE(glIsProgram(kept.get())) << "the caller's program is not deleted";
    }
}

namespace {

// The program's colour at the middle of a small target: texCoord and shade are its channels.
std::array<uint8_t, 4> drawnColor(GLuint program) {
    SceneFramebuffer target(8, 8);
    target.bind();
    glViewport(0, 0, 8, 8);
    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, "shade"), 0.75f);
    const GLint position = glGetAttribLocation(program, "position");
    const GLint texCoord = glGetAttribLocation(program, "texCoord");
    // One triangle that reaches past the target: the corners at 3 make it cover the whole square
    // from -1 to 1, so no edge crosses the pixel read.
    const float corners[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    GLBuffer buffer = GLBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(GLuint(position));
    glVertexAttribPointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    // No array is enabled for texCoord, so this one value holds for all three vertices and the
    // colour is the same across the target.
    glVertexAttrib2f(GLuint(texCoord), 0.25f, 0.5f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(GLuint(position));
    std::array<uint8_t, 4> pixel{};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return pixel;
}

// The store in use for the test's scope.
class StoreInUse {
public:
    explicit StoreInUse(ProgramBinaryStore& store) { useProgramBinaryStore(&store); }
    ~StoreInUse() { useProgramBinaryStore(nullptr); }
    // A copy's destructor would take the store out of use while the first object still counts on
    // it.
    StoreInUse(const StoreInUse&) = delete;
    StoreInUse& operator=(const StoreInUse&) = delete;
};

}  // namespace

TEST_F(GLResources, ProgramsBuiltOnceLoadFromTheirBinaryAndADamagedOneIsBuiltAgain) {
    if (!gl::programBinaryOES) GTEST_SKIP() << "the driver offers no program binaries";
    // These locals are destroyed in reverse order: the store is taken out of use, then the cache
    // goes, then its directory.
    const test::TempDirectory directory;
    ProgramBinaryCache cache(directory.path());
    const StoreInUse inUse(cache);
    const AttributeBinding bindings[] = {{4, "position"}, {2, "texCoord"}};
    const auto build = [&](const char* fragment) {
        GLProgram program = GLProgram::create();
        const ProgramBuildResult result = buildProgram(program.get(), kVertex, fragment, bindings);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and can't stand
        // in a lambda that returns one.
        EXPECT_TRUE(result.built()) << result.infoLog;
        return std::make_pair(std::move(program), result.fromBinary);
    };

    const auto [compiled, compiledFromBinary] = build(kFragment);
    EXPECT_FALSE(compiledFromBinary);
    ASSERT_EQ(directory.entries().size(), 1u);
    const std::string file = directory.file(directory.entries().front());
    const auto [loaded, loadedFromBinary] = build(kFragment);
    EXPECT_TRUE(loadedFromBinary);
    EXPECT_EQ(glGetAttribLocation(loaded.get(), "position"), 4);
    EXPECT_EQ(glGetAttribLocation(loaded.get(), "texCoord"), 2);
    // The channels times 255, rounded: 0.25 gives 63.75 and so 64, 0.5 gives 127.5 and so 128,
    // 0.75 gives 191.25 and so 191.
    const std::array<uint8_t, 4> expected = {64, 128, 191, 255};
    EXPECT_EQ(drawnColor(compiled.get()), expected);
    EXPECT_EQ(drawnColor(loaded.get()), expected);

    // The driver refuses a binary with its bytes damaged; the program is built from source and
    // kept again, whole.
    std::string bytes = *readFile(file);
    // Turning over the bits of the last 64 bytes changes each of them whatever it held, while the
    // length stays the same.
    for (size_t i = bytes.size() - 64; i < bytes.size(); ++i) bytes[i] = char(~bytes[i]);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next build reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const auto [rebuilt, rebuiltFromBinary] = build(kFragment);
    EXPECT_FALSE(rebuiltFromBinary);
    EXPECT_EQ(drawnColor(rebuilt.get()), expected);
    // Loading from the binary here shows that the rebuild above stored a good one in place of the
    // damaged one.
    EXPECT_TRUE(build(kFragment).second);

    // Other sources are other programs, and sources that fail keep nothing.
    const char* kGreen =
        "precision mediump float; void main() { gl_FragColor = vec4(0, 1, 0, 1); }";
    const auto [green, greenFromBinary] = build(kGreen);
    EXPECT_FALSE(greenFromBinary);
    EXPECT_EQ(drawnColor(green.get()), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    GLProgram broken = GLProgram::create();
    EXPECT_FALSE(
        buildProgram(broken.get(), kVertex, "void main() { gl_FragColor = 1; }", bindings).built());
    // One file for kFragment, written again in place, and one for kGreen; the failed build added
    // none.
    EXPECT_EQ(directory.entries().size(), 2u);
}
