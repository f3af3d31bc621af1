#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/GLContext.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"

using namespace lumora;
namespace fs = std::filesystem;

namespace {

class ScenePrograms_ : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        // A value no loader writes, so that untouched slots show.
        std::fill(std::begin(attributes), std::end(attributes), -7);
        std::fill(std::begin(uniforms), std::end(uniforms), -7);
        setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    // The sink captures this, so it is cleared before the fixture goes. The programs are deleted
    // while context_ still exists, since that is destroyed only with the members. directory_ is
    // empty in a test that made no copy.
    void TearDown() override {
        setLogSink(nullptr);
        deleteScenePrograms(programs_);
        if (!directory_.empty()) fs::remove_all(directory_);
    }

    // A copy of the shipped shader sources, with `missing` left out and `replaced` rewritten.
    std::string shaderCopy(const std::string& missing, const std::string& replaced = "",
                           const std::string& replacement = "") {
        // The test's name keeps two tests of one run apart, but calls within one test share the
        // same path.
        directory_ =
            fs::temp_directory_path() /
            ("lumora-shaders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
        for (const auto& entry : fs::directory_iterator(LUMORA_BUILD_RESOURCE_DIR)) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (extension != ".vsh" && extension != ".fsh") continue;
            if (name == missing) continue;
            // Without an overwrite option copy_file throws when the target exists, so a second
            // call in the same test needs the directory removed first.
            fs::copy_file(entry.path(), directory_ / name);
        }
        // Opening the stream truncates the copy, and the temporary closes at the end of the
        // statement, so the new text is written out before a loader opens the file.
        if (!replaced.empty()) std::ofstream(directory_ / replaced) << replacement;
        return directory_.string();
    }

    static bool linked(GLuint program) {
        // Asking for the link status of a name that is no program raises a GL error, so that is
        // ruled out first.
        if (program == 0 || !glIsProgram(program)) return false;
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        return status == GL_TRUE;
    }

    std::unique_ptr<HeadlessContext> context_;
    // Built with the fixture, before SetUp makes a context, so createScenePrograms has to work
    // without one.
    ScenePrograms programs_ = createScenePrograms();
    std::vector<std::string> lines_;
    fs::path directory_;
};

}  // namespace

TEST_F(ScenePrograms_, ShippedSourcesLinkAndFillEverySlotWithTheirOwnProgramsLocations) {
    ASSERT_EQ(loadScenePrograms(programs_, LUMORA_BUILD_RESOURCE_DIR), 14);
    for (const ProgramInfo* info : programs_.inLoadOrder()) {
        SCOPED_TRACE(info->shaderName());
        // Locations can be queried only from a linked program, so the test stops here if linking
        // failed.
        ASSERT_TRUE(linked(info->program()));
        EXPECT_TRUE(validateProgram(info->program()));
        // Attributes occupy locations 0, 1, 2, ... in declaration order, and every one is used.
        for (size_t i = 0; i < info->attributeNamesArray().size(); ++i) {
            const std::string& name = info->attributeNamesArray()[i];
            EXPECT_EQ(attributes[info->attributeIndicesArray()[i]], static_cast<GLint>(i)) << name;
            EXPECT_EQ(glGetAttribLocation(info->program(), name.c_str()), static_cast<GLint>(i))
                << name << " is not an active attribute";
        }
        // Each uniform slot holds the location within its own program ("alpha" is declared by
        // six programs), and no uniform is optimised away.
        for (size_t i = 0; i < info->uniformNamesArray().size(); ++i) {
            const std::string& name = info->uniformNamesArray()[i];
            const GLint location = glGetUniformLocation(info->program(), name.c_str());
            EXPECT_NE(location, -1) << name << " is not an active uniform";
            EXPECT_EQ(uniforms[info->uniformIndicesArray()[i]], location) << name;
        }
    }
    EXPECT_THAT(lines_, ::testing::IsEmpty());
    // The unused slots stay untouched.
    for (AttributeSlot slot : kSpareAttributeSlots) EXPECT_EQ(attributeLocation(slot), -7);
    for (UniformSlot slot : kSpareUniformSlots) EXPECT_EQ(uniformLocation(slot), -7);
}

TEST_F(ScenePrograms_, MissingFragmentShaderFailsThatProgramOnly) {
    const std::string directory = shaderCopy("MenuShader.fsh");
    EXPECT_EQ(loadScenePrograms(programs_, directory), 13);
    EXPECT_THAT(lines_, ::testing::Contains("Lumora: Failed to load shader: " + directory +
                                            "/MenuShader.fsh"));
    EXPECT_THAT(lines_, ::testing::Contains("Lumora: Failed to compile fragment shader"));
    EXPECT_NE(programs_.menu.program(), 0u);  // the record keeps the program it created
    EXPECT_FALSE(linked(programs_.menu.program()));
    // The marker from SetUp shows that no location was stored for the program that failed.
    for (int slot : programs_.menu.uniformIndicesArray()) EXPECT_EQ(uniforms[slot], -7);
    for (const ProgramInfo* info : programs_.inLoadOrder()) {
        if (info == &programs_.menu) continue;
        EXPECT_TRUE(linked(info->program())) << info->shaderName();
    }
}

TEST_F(ScenePrograms_, BrokenSourcesLogWhyTheProgramFailed) {
    struct Case {
        std::string file;
        std::string source;
        std::string expectedLine;
    };
    // The first two stop at compilation: a name that is not declared, and an int assigned to a
    // vec4.
    const Case cases[] = {
        {"TorusShader.vsh", "void main() { gl_Position = undeclared; }",
         "Lumora: Failed to compile vertex shader"},
        {"TorusShader.fsh", "precision mediump float; void main() { gl_FragColor = 1; }",
         "Lumora: Failed to compile fragment shader"},
        // Compiles, but the fragment stage reads a varying the vertex stage never writes.
        {"TorusShader.fsh",
         "precision mediump float; varying vec3 nowhere; "
         "void main() { gl_FragColor = vec4(nowhere, 1.0); }",
         "Lumora: Failed to link program: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.source);
        const std::string directory = shaderCopy("", c.file, c.source);
        lines_.clear();
        // A fresh record for each case, so that a program number left from the case before cannot
        // end up in the expected line.
        ProgramInfo torus = createScenePrograms().torus;
        EXPECT_FALSE(loadShadersWithProgramInfo(torus, directory));
        // The trailing space marks the one line that ends in the program's number, which is known
        // only after the load: for program 5 the log must hold "Lumora: Failed to link program:
        // 5".
        const bool linkCase = c.expectedLine.back() == ' ';
        const std::string expected =
            linkCase ? c.expectedLine + std::to_string(torus.program()) : c.expectedLine;
        EXPECT_THAT(lines_, ::testing::Contains(expected));
        // The compiler's or linker's own explanation follows.
        EXPECT_GE(lines_.size(), 2u);
        fs::remove_all(directory);
    }
}

// A start links each program when it is first drawn: until then no GL program exists, but the
// attribute slots (fixed by declaration order) are already filled for the meshes set up
// before; the first program() call builds it, fills its uniforms and runs only once.
TEST_F(ScenePrograms_, DeferredBuildLinksOnFirstUseOnly) {
    const std::string directory = shaderCopy("");
    loadShadersOnFirstUse(programs_.torus, directory);
    loadShadersOnFirstUse(programs_.menu, directory);
    EXPECT_EQ(attributeLocation(AttributeSlot::TorusNormal), 1);
    EXPECT_EQ(uniformLocation(UniformSlot::TorusNormalMatrix), -7);

    const GLuint torus = programs_.torus.program();
    ASSERT_TRUE(linked(torus));
    EXPECT_EQ(uniformLocation(UniformSlot::TorusNormalMatrix),
              glGetUniformLocation(torus, "normalMatrix"));
    EXPECT_EQ(programs_.torus.program(), torus);
    // The menu was never drawn: deleting it drops its build, and no later call links it.
    EXPECT_EQ(uniformLocation(UniformSlot::MenuAlpha), -7);
    programs_.menu.deleteProgram();
    EXPECT_EQ(programs_.menu.program(), 0u);
    EXPECT_THAT(lines_, ::testing::IsEmpty());
}
