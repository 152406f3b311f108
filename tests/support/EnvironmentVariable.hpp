#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace velmor::test {

// Sets (or, with nullptr, unsets) one variable of the test's environment until the end of the scope, then
// puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* current = std::getenv(name)) saved_ = current;
        set(value);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable() { set(saved_ ? saved_->c_str() : nullptr); }

    void set(const char* value) const {
        if (value == nullptr) {
            ::unsetenv(name_.c_str());
        } else {
            ::setenv(name_.c_str(), value, 1);
        }
    }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace velmor::test
