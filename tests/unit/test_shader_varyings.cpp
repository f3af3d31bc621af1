// llvmpipe compiles a triangle-setup function for each layout of a fragment shader's inputs, at
// every start and uncached (3 to 8 ms each), so every shader that draws triangles passes the
// same two vec3 varyings and reads all their components (a component left unread is dropped by
// the linker and changes the layout). Checked over the shader files and the GLSL written into
// the sources, which the build would take without a word.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Varying {
    std::string type;
    std::string name;
};

struct Shader {
    std::string where;  // resources/X.fsh, or src/...cpp:kVariable for GLSL in a source
    bool fragment = false;
    std::string text;
};

const std::vector<std::string> kLayout = {"vec3", "vec3"};

// The shaders that keep another layout, and the one they keep.
const std::map<std::string, std::vector<std::string>> kOtherLayouts = {
    // The window's copy of the landscape target: one vec2 keeps llvmpipe's linear path, which
    // copies texels without shading each pixel.
    {"src/platform/Presenter.cpp:kCopyVertexSource", {"vec2"}},
    {"src/platform/Presenter.cpp:kCopyFragmentSource", {"vec2"}},
    // A constant colour that reads no inputs.
    {"resources/StatusBarCoverShader.vsh", {}},
    {"resources/StatusBarCoverShader.fsh", {}},
};

std::string withoutComments(const std::string& source) {
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comment, " ");
}

// Declarations such as "varying mediump vec3 a, b;" give one entry per name; an array keeps
// its brackets in the type, so it never matches a plain layout.
std::vector<Varying> varyingsOf(const std::string& source) {
    static const std::regex declaration(
        R"(\bvarying\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+([^;]+);)");
    static const std::regex name(R"((\w+)\s*(\[[^\]]*\])?)");
    std::vector<Varying> varyings;
    const std::string code = withoutComments(source);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        const std::string names = (*it)[2].str();
        for (auto n = std::sregex_iterator(names.begin(), names.end(), name);
             n != std::sregex_iterator(); ++n) {
            varyings.push_back({(*it)[1].str() + (*n)[2].str(), (*n)[1].str()});
        }
    }
    return varyings;
}

int componentIndex(char letter) {
    for (const char* set : {"xyzw", "rgba", "stpq"}) {
        if (const char* at = std::strchr(set, letter); at && *at) return int(at - set);
    }
    return -1;
}

// Whether the fragment shader reads every component of a vecN varying: used whole somewhere,
// or its swizzles together cover them all.
bool readFully(const std::string& code, const Varying& varying) {
    const int size =
        varying.type.size() == 4 && varying.type.rfind("vec", 0) == 0 ? varying.type[3] - '0' : 1;
    const std::regex use("\\b" + varying.name + "\\b(\\s*\\.\\s*([a-z]+))?");
    const std::regex declaration("\\bvarying\\b[^;]*\\b" + varying.name + "\\b[^;]*;");
    const std::string body = std::regex_replace(code, declaration, " ");
    std::set<int> read;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), use);
         it != std::sregex_iterator(); ++it) {
        if (!(*it)[2].matched) return true;
        for (char letter : (*it)[2].str()) read.insert(componentIndex(letter));
    }
    for (int component = 0; component < size; ++component) {
        if (!read.count(component)) return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& types) {
    std::string text;
    for (const std::string& type : types) text += (text.empty() ? "" : ", ") + type;
    return "(" + text + ")";
}

// Empty when the shader passes `layout` and, as a fragment shader, reads all of it; otherwise
// what is wrong.
std::string layoutFault(const Shader& shader, const std::vector<std::string>& layout) {
    const std::vector<Varying> varyings = varyingsOf(shader.text);
    std::vector<std::string> types;
    for (const Varying& varying : varyings) types.push_back(varying.type);
    if (types != layout) return "varyings " + joined(types) + ", not " + joined(layout);
    if (!shader.fragment) return {};
    const std::string code = withoutComments(shader.text);
    for (const Varying& varying : varyings) {
        if (!readFully(code, varying)) return "does not read all of " + varying.name;
    }
    return {};
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path& sourceRoot() {
    static const fs::path root = fs::path(LUMORA_SOURCE_RESOURCE_DIR).parent_path();
    return root;
}

std::string fromSourceRoot(const fs::path& path) {
    return fs::relative(path, sourceRoot()).generic_string();
}

std::vector<Shader> resourceShaders() {
    std::vector<Shader> shaders;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "resources")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".vsh" && extension != ".fsh") continue;
        shaders.push_back(
            {fromSourceRoot(entry.path()), extension == ".fsh", fileText(entry.path())});
    }
    return shaders;
}

// GLSL in raw string literals of the sources (the presenter's), named by the variable that
// holds it.
std::vector<Shader> embeddedShaders() {
    static const std::regex literal(R"re((\w+)\s*=\s*R"(\w*)\()re");
    std::vector<Shader> shaders;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string text = fileText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
             it != std::sregex_iterator(); ++it) {
            const size_t begin = size_t(it->position(0) + it->length(0));
            const size_t end = text.find(")" + (*it)[2].str() + "\"", begin);
            const std::string glsl = text.substr(begin, end - begin);
            const bool fragment = glsl.find("gl_FragColor") != std::string::npos;
            if (!fragment && glsl.find("gl_Position") == std::string::npos) continue;
            shaders.push_back(
                {fromSourceRoot(entry.path()) + ":" + (*it)[1].str(), fragment, glsl});
        }
    }
    return shaders;
}

}  // namespace

TEST(ShaderVaryings, FindsEachWayAShaderLeavesTheLayout) {
    struct Case {
        const char* what;
        bool fragment;
        const char* source;
        bool keeps;
    };
    const Case cases[] = {
        {"two vec3, read whole and by parts", true,
         "varying vec3 a; varying mediump vec3 b;\n"
         "void main() { gl_FragColor = vec4(a * b.x, b.yz); }",
         true},
        {"a vec2", true,
         "varying vec2 uv; varying vec3 b; void main() { gl_FragColor = vec4(b, uv.x + uv.y); }",
         false},
        {"a vec2 in the vertex stage", false,
         "varying vec3 a; varying vec2 uv;\nvoid main() { a = vec3(1.0); uv = vec2(0.0); }", false},
        {"one vec3 only", true, "varying vec3 a; void main() { gl_FragColor = vec4(a, 1.0); }",
         false},
        {"three in one declaration", true,
         "varying vec3 a, b, c; void main() { gl_FragColor = vec4(a + b + c, 1.0); }", false},
        {"an array", true,
         "varying vec3 a[2]; void main() { gl_FragColor = vec4(a[0] + a[1], 1.0); }", false},
        {"a component never read", true,
         "varying vec3 a; varying vec3 b; void main() { gl_FragColor = vec4(a, b.x + b.y); }",
         false},
        {"a declaration only in a comment", true,
         "varying vec3 a; // varying vec2 old;\nvarying vec3 b;\n"
         "void main() { gl_FragColor = vec4(a + b.rgb, 1.0); }",
         true},
    };
    for (const Case& c : cases) {
        const std::string fault = layoutFault({"case", c.fragment, c.source}, kLayout);
        EXPECT_EQ(fault.empty(), c.keeps) << c.what << ": " << fault;
    }
}

TEST(ShaderVaryings, EveryShaderThatDrawsTrianglesKeepsTheLayout) {
    std::vector<Shader> shaders = resourceShaders();
    const std::vector<Shader> embedded = embeddedShaders();
    shaders.insert(shaders.end(), embedded.begin(), embedded.end());
    ASSERT_FALSE(embedded.empty()) << "the presenter's GLSL was not found in the sources";
    std::set<std::string> exceptionsSeen;
    for (const Shader& shader : shaders) {
        const auto other = kOtherLayouts.find(shader.where);
        if (other != kOtherLayouts.end()) exceptionsSeen.insert(shader.where);
        const std::string fault =
            layoutFault(shader, other != kOtherLayouts.end() ? other->second : kLayout);
        EXPECT_TRUE(fault.empty()) << shader.where << ": " << fault;
    }
    // An exception for a shader that is gone or renamed would excuse the next one of its name.
    for (const auto& [where, layout] : kOtherLayouts)
        EXPECT_TRUE(exceptionsSeen.count(where)) << where;
}
