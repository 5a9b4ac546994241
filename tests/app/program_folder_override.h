// Points the program folder at a test's own folder for the life of the object.
#pragma once

#include <string>

#include "platform/os.h"

class ProgramFolderOverride {
public:
    void Set(const std::string& folder) {
        os::SetProgramFolderForTest(folder);
        os::ForgetListings();
        set_ = true;
    }
    ~ProgramFolderOverride() {
        if (set_) os::SetProgramFolderForTest("");
    }

private:
    bool set_ = false;
};
