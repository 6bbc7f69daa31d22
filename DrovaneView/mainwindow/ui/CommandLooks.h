#pragma once

#include "common/Commands.h"

#include <span>

namespace dv::mainwindow {

/// How a command appears on the toolbar and in the menus.
struct CommandLook {
    Command Key;
    const char* Icon;
    const char* MenuName;
    const char* MenuCaption;
    /// A separator stands before its button.
    bool BeginsGroup = false;
};

/// In the toolbar's order.
std::span<const CommandLook> CommandLooks();
const CommandLook& LookOf(Command command);

} // namespace dv::mainwindow
