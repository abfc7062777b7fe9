#pragma once

// The message service of the program's windows: each box a QMessageBox shown
// modally, with Portuguese button texts. The program makes it the default
// service when it starts:
//
//     widgets::setDefaultMessageService(&widgets::dialogMessageService());

#include "messageservice.h"

namespace widgets {

MessageService &dialogMessageService();

} // namespace widgets
