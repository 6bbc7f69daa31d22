#pragma once

#include "common/ErrorLog.h"

#include <set>

namespace dv::mainwindow {

/// Keeps an unexpected error in one handler from ending the program with the pumps running.
class Guard {
public:
    explicit Guard(ErrorLog& errors) : errors(errors) {}

    /// What `work` throws is shown and logged, each error of each procedure once: a tick may repeat it for hours.
    void Run(const char* procedure, const auto& work)
    {
        try {
            work();
        } catch (const std::exception& error) {
            Report(procedure, error.what());
        }
    }

private:
    void Report(const std::string& procedure, const std::string& description);

    ErrorLog& errors;
    std::set<std::string> reported;
};

} // namespace dv::mainwindow
