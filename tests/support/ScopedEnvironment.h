/*
 * The constructor saves and changes the variables, and the destructor puts the saved ones back.
 * The environment belongs to the whole process, so code outside the scope sees the changes too
 * while the object lives.
 */
#pragma once
// Sets exactly the given environment variables of a list (the others of the list unset) and
// restores them all when it goes.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora::test {

class ScopedEnvironment {
public:
    ScopedEnvironment(const std::vector<std::string>& names,
                      const std::map<std::string, std::string>& values) {
        for (const std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            // The value is copied before unsetenv can invalidate getenv's pointer. An empty
            // optional means the variable was not set, which is not the same as set to an empty
            // string.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name.c_str());
        }
        for (const auto& [name, value] : values) {
            // A listed name is already unset here, so saving it again would lose its old value. A
            // name outside the list is saved now and so restored as well.
            if (!saved_.contains(name)) {
                const char* old = std::getenv(name.c_str());
                saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            }
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace lumora::test
