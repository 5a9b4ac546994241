// Points the program folder at a test's own folder for the life of the object.
#pragma once

#include <cstdlib>
#include <string>

class ProgramFolderOverride {
public:
    void Set(const std::string& folder) {
        setenv("QUINDLE_HOME", folder.c_str(), 1);
        set_ = true;
    }
    ~ProgramFolderOverride() {
        if (set_) unsetenv("QUINDLE_HOME");
    }

private:
    bool set_ = false;
};
